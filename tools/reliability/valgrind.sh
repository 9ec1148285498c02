#!/usr/bin/env bash
# Runs a headless script under valgrind's memcheck on a fresh data folder:
#   valgrind.sh <parking binary> <script>
# Fails on any invalid read or write, use of uninitialised memory, bad free, or memory that
# is definitely lost at exit; the full report is kept in test-artifacts/valgrind/.
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: valgrind.sh <parking binary> <script>" >&2
  exit 2
fi
binary="$1" script="$2"
data="$(mktemp -d "${TMPDIR:-/tmp}/parking-valgrind-XXXXXX")"
trap 'rm -rf "$data"' EXIT
artifacts="test-artifacts/valgrind"
mkdir -p "$artifacts"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
status=0
valgrind --error-exitcode=101 --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
  --log-file="$artifacts/memcheck.txt" "$binary" --headless --data-dir "$data" --script "$script" || status=$?
grep -E "ERROR SUMMARY|definitely lost" "$artifacts/memcheck.txt" | sed 's/^==[0-9]*== //'
if [[ $status -eq 101 ]]; then
  echo "valgrind found errors; the report is in $artifacts/memcheck.txt" >&2
  sed -n '/^==[0-9]*== [A-Z].*\(Invalid\|uninitialised\|definitely lost\|Mismatched\|free\)/,/^==[0-9]*== $/p' \
    "$artifacts/memcheck.txt" | head -60 >&2
  exit 1
fi
exit "$status"
