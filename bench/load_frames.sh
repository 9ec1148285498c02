#!/usr/bin/env bash
# The frame-time log of a level load in a window: level 1 pressed on the Beginner list, then
# one `state` a frame; prints each frame's `perf.frameMs` from the release until the gameplay
# screen shows, and keeps two screenshots of the loading screen on the way.
#
#   bench/load_frames.sh [--build DIR] [--out DIR] [--cold]
#
# --cold runs with Mesa's shader cache off (MESA_SHADER_CACHE_DISABLE=true), as on a fresh
# install. Without DISPLAY it runs itself under xvfb-run. Exits 1 if the gameplay screen never
# showed; the verdict line says whether any frame of the load was over 33 ms.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
out=""
cold=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --cold) cold=1; shift ;;
    *) echo "usage: $0 [--build DIR] [--out DIR] [--cold]" >&2; exit 2 ;;
  esac
done
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" --build "$build" ${out:+--out "$out"} $([ $cold = 1 ] && echo --cold)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="${out:-$work}"
mkdir -p "$out"
[ $cold = 1 ] && export MESA_SHADER_CACHE_DISABLE=true
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

{
  echo "wait 3.5"
  echo "press MainScreen onlevelCategoryButtonClick 1"
  echo "wait 1"
  echo "state"
  echo "press BeginnerLevelsScreen onLevelButtonClick 1"
  for i in $(seq 1 60); do
    echo "state"
    # Two points of the load: its first two frames, both of the build (a warm load whose
    # variants were compiled behind the splash shows the gameplay screen after three or four).
    case $i in
      1) echo "screenshot $out/loading-early.png" ;;
      2) echo "screenshot $out/loading-later.png" ;;
    esac
    echo "frames 1"
  done
  echo "state"
} >"$work/script"

"$build/parking" --data-dir "$work/data" --size 1280x720 --script "$work/script" >"$work/states" 2>"$work/log" || {
  cat "$work/log" >&2
  exit 1
}

# The state line before the press marks the start; each later one is a frame of the load until
# the gameplay screen shows.
python3 - "$work/states" <<'EOF'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.startswith("{")]
frames, worst = [], 0.0
for s in lines[1:]:
    ms = (s.get("perf") or {}).get("maxFrameMs", 0.0)
    frames.append(ms)
    if "GamePlayScreen" in s.get("screens", []):
        break
else:
    print("the gameplay screen did not show", file=sys.stderr)
    sys.exit(1)
for i, ms in enumerate(frames, 1):
    print(f"frame {i:2d}  {ms:7.1f} ms")
worst = max(frames)
print(f"{len(frames)} frames, {sum(frames):.1f} ms in all, the longest {worst:.1f} ms: "
      + ("none over 33 ms" if worst <= 33.4 else "OVER 33 ms"))
EOF
echo "screenshots: $out/loading-early.png $out/loading-later.png"
