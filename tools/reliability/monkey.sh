#!/usr/bin/env bash
# Plays the game as the monkey, headless, on a fresh data folder:
#   monkey.sh <parking binary> <seed> <frames>
# Prints the monkey's summary; exits with the game's status (1: an invariant broke, with the
# frame and the last actions on stderr; a sanitizer report or an assertion ends it too).
set -euo pipefail
if [[ $# -ne 3 ]]; then
  echo "usage: monkey.sh <parking binary> <seed> <frames>" >&2
  exit 2
fi
binary="$1" seed="$2" frames="$3"
data="$(mktemp -d "${TMPDIR:-/tmp}/parking-monkey-$seed-XXXXXX")"
trap 'rm -rf "$data"' EXIT
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
echo "monkey $seed $frames" | "$binary" --headless --seed "$seed" --data-dir "$data" --script -
