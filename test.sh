#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/tools/setup.sh"
cd "$root"
mkdir -p test-artifacts
# Window tests need a display; start a virtual one when there is none.
if [[ -z "${DISPLAY:-}" ]]; then
  export DISPLAY=:97
  Xvfb "$DISPLAY" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X97 ]] && break; sleep 0.1; done
fi
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
started="$(mktemp)"
trap 'rm -f "$started"; [[ -n "${xvfb_pid:-}" ]] && kill $xvfb_pid 2>/dev/null || true' EXIT
status=0
# One style for the whole tree: a file that differs from .clang-format fails the run.
tools/check-format.sh || status=$?
# The window play-through drives 25 levels in real time (20 minutes and more on a software
# renderer), and the tests labelled long (the window soak) take minutes more; they run when
# PARKING_LONG_TESTS=1, so CI keeps inside its time.
long=()
[[ "${PARKING_LONG_TESTS:-0}" == 1 ]] || long=(-E '^e2e\.window\.playthrough' -LE '^long$')
ctest --test-dir build --output-on-failure -j "$(nproc)" "${long[@]}" "$@" || status=$?
# The sanitizer build: the monkey soak, a window run and the fuzz targets (docs/reliability.md).
"$root/tools/reliability/sanitized.sh" "$@" || status=$?
# The web build in headless Chromium (docs/web.md); the toolchain it builds once is cached in
# ~/.cache/parking-web.
tests/web/run.sh || status=$?
# The autopilot's runs over every course and vehicle: how they went and what they cost.
if [[ -x build/proof_autopilot && -n "$(find build/proof/autopilot -name '*.json' -newer "$started" 2>/dev/null)" ]]; then
  build/proof_autopilot --summarise build/proof/autopilot --expect 480 | tail -n 1 || true
fi
[[ -f test-artifacts/gallery/index.html && test-artifacts/gallery/index.html -nt "$started" ]] &&
  echo "screenshot gallery: test-artifacts/gallery/index.html"
exit "$status"
