#!/usr/bin/env bash
# Runs one end-to-end script against the real game binary.
#   run.sh <parking binary> <script> headless|window [DATA_DIR]
# Each run gets a fresh data folder, so it starts from a new installation. It runs inside
# test-artifacts/e2e/<build folder>/<script>-<mode>/ (so builds run side by side keep apart),
# where relative screenshot paths land, with the game's stdout and stderr. A comment line
# "# window-only" or "# headless-only" among the script's opening comments limits the modes.
# A comment line "# fixed-frames" there makes a window run step 1/60 s of game time a frame, as
# headless runs do, so a script that drives by held keys drives the same way in both.
# A comment line "# continues: NAME" there starts the run on the data folder NAME.script left
# (the game quit and started again): the copy its last passing run in this build folder and
# mode kept in its artifacts (data/), when that is newer than the binary and both scripts;
# otherwise NAME.script runs first, on this run's folder. DATA_DIR runs on that folder and
# keeps it. E2E_TIMEOUT (seconds, 600 unless set) bounds one run of the game.
set -euo pipefail

if [[ $# -lt 3 || $# -gt 4 || ( "$3" != headless && "$3" != window ) ]]; then
  echo "usage: run.sh <parking binary> <script> headless|window [DATA_DIR]" >&2
  exit 2
fi
binary="$(realpath "$1")"
script="$(realpath "$2")"
mode="$3"
name="$(basename "$script" .script)"

# The opening comments (before the first command) may restrict the modes.
continues=""
fixed_frames=0
while IFS= read -r line; do
  trimmed="${line#"${line%%[![:space:]]*}"}"
  [[ -z "$trimmed" ]] && continue
  [[ "$trimmed" != \#* ]] && break
  if [[ "$trimmed" =~ ^#[[:space:]]*(window|headless)-only[[:space:]]*$ && "${BASH_REMATCH[1]}" != "$mode" ]]; then
    echo "skipped: $name is ${BASH_REMATCH[1]}-only"
    exit 77  # ctest reports it as skipped
  fi
  [[ "$trimmed" =~ ^#[[:space:]]*fixed-frames[[:space:]]*$ ]] && fixed_frames=1
  if [[ "$trimmed" =~ ^#[[:space:]]*continues:[[:space:]]*([A-Za-z0-9_.-]+)[[:space:]]*$ ]]; then
    continues="${BASH_REMATCH[1]}"
  fi
done < "$script"

if [[ "$mode" == window && -z "${DISPLAY:-}" ]]; then
  echo "e2e $name: window mode needs a display (./test.sh starts Xvfb when there is none)" >&2
  exit 1
fi

if [[ $# -eq 4 ]]; then
  data="$(realpath "$4")"
else
  data="$(mktemp -d "${TMPDIR:-/tmp}/parking-e2e-$name-XXXXXX")"
  trap 'rm -rf "$data"' EXIT
fi
runs="$(pwd)/test-artifacts/e2e/$(basename "$(dirname "$binary")")"
artifacts="$runs/$name-$mode"
rm -rf "$artifacts"
mkdir -p "$artifacts"

if [[ -n "$continues" ]]; then
  earlier="$(dirname "$script")/$continues.script"
  kept="$runs/$continues-$mode"
  if [[ -d "$kept/data" && "$(cat "$kept/status" 2>/dev/null)" == 0 && "$kept/data" -nt "$binary" &&
        "$kept/data" -nt "$earlier" && "$kept/data" -nt "$script" ]]; then
    cp -R "$kept/data/." "$data/"
  else
    echo "e2e $name: $continues.script first, on the same data folder"
    "$0" "$binary" "$earlier" "$mode" "$data"
  fi
fi
cd "$artifacts"

export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
args=()
[[ "$mode" == headless ]] && args+=(--headless)
[[ "$mode" == window && "$fixed_frames" == 1 ]] && args+=(--fixed-dt 0.016666666666666666)
# A fixed seed makes the game's random draws (the ad after a failure) the same in every run.
args+=(--seed "${E2E_SEED:-1}" --data-dir "$data" --script "$script")
status=0
timeout --kill-after=10 "${E2E_TIMEOUT:-600}" "$binary" "${args[@]}" > "$artifacts/stdout.txt" 2> "$artifacts/stderr.txt" || status=$?
echo "$status" > "$artifacts/status"
mkdir -p "$artifacts/data"
cp -R "$data/." "$artifacts/data/"
cat "$artifacts/stdout.txt"
cat "$artifacts/stderr.txt" >&2
if [[ $status -ne 0 ]]; then
  echo "e2e $name ($mode): exit status $status" >&2
fi
exit "$status"
