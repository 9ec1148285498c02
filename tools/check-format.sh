#!/usr/bin/env bash
# Fails, listing them, when C++ files under src/ tests/ bench/ samples/ differ from .clang-format.
#   tools/check-format.sh          check every tracked file
#   tools/check-format.sh --fix    rewrite them in place
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed (deps.txt lists it)" >&2; exit 2; }
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'samples/*.cpp' 'samples/*.h' 'tools/*.cpp' 'tools/*.h')
if [[ "${1:-}" == --fix ]]; then
  printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 20 clang-format -i
  exit 0
fi
# One clang-format per file, in parallel; each names its file when it differs (one short write).
mapfile -t bad < <(printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -I{} \
  sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' _ {} | sort -u)
if ((${#bad[@]})); then
  echo "check-format: ${#bad[@]} file(s) differ from .clang-format; run tools/check-format.sh --fix:"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
