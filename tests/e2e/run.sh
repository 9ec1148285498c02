#!/usr/bin/env bash
# Runs one end-to-end script against the real game binary.
#   run.sh <parking binary> <script> headless|window
# Each run gets a fresh data folder, so it starts from a new installation. It runs inside
# test-artifacts/e2e/<build folder>/<script>-<mode>/ (so builds run side by side keep apart),
# where relative screenshot paths land, with the game's stdout and stderr. A comment line
# "# window-only" or "# headless-only" among the script's opening comments limits the modes.
set -euo pipefail

if [[ $# -ne 3 || ( "$3" != headless && "$3" != window ) ]]; then
  echo "usage: run.sh <parking binary> <script> headless|window" >&2
  exit 2
fi
binary="$(realpath "$1")"
script="$(realpath "$2")"
mode="$3"
name="$(basename "$script" .script)"

# The opening comments (before the first command) may restrict the modes.
while IFS= read -r line; do
  trimmed="${line#"${line%%[![:space:]]*}"}"
  [[ -z "$trimmed" ]] && continue
  [[ "$trimmed" != \#* ]] && break
  if [[ "$trimmed" =~ ^#[[:space:]]*(window|headless)-only[[:space:]]*$ && "${BASH_REMATCH[1]}" != "$mode" ]]; then
    echo "skipped: $name is ${BASH_REMATCH[1]}-only"
    exit 77  # ctest reports it as skipped
  fi
done < "$script"

if [[ "$mode" == window && -z "${DISPLAY:-}" ]]; then
  echo "e2e $name: window mode needs a display (./test.sh starts Xvfb when there is none)" >&2
  exit 1
fi

data="$(mktemp -d "${TMPDIR:-/tmp}/parking-e2e-$name-XXXXXX")"
trap 'rm -rf "$data"' EXIT
artifacts="$(pwd)/test-artifacts/e2e/$(basename "$(dirname "$binary")")/$name-$mode"
rm -rf "$artifacts"
mkdir -p "$artifacts"
cd "$artifacts"

export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
args=()
[[ "$mode" == headless ]] && args+=(--headless)
args+=(--data-dir "$data" --script "$script")
status=0
timeout --kill-after=10 600 "$binary" "${args[@]}" > "$artifacts/stdout.txt" 2> "$artifacts/stderr.txt" || status=$?
cat "$artifacts/stdout.txt"
cat "$artifacts/stderr.txt" >&2
if [[ $status -ne 0 ]]; then
  echo "e2e $name ($mode): exit status $status" >&2
fi
exit "$status"
