#!/usr/bin/env bash
# clang-tidy over the C++ files changed since a revision (default: the upstream branch, else HEAD~1),
# with the checks of .clang-tidy and the compile commands of a build folder.
#   tools/tidy-changed.sh [BASE_REV] [BUILD_DIR]
# Exits 1 when clang-tidy reports a warning in our code, so it can gate a commit.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
base="${1:-$(git rev-parse --abbrev-ref --symbolic-full-name '@{u}' 2>/dev/null || echo HEAD~1)}"
build="${2:-build}"
[[ -f "$build/compile_commands.json" ]] || { echo "tidy-changed: no $build/compile_commands.json: build first (./test.sh or cmake --preset default)" >&2; exit 2; }
mapfile -t files < <( { git diff --name-only --diff-filter=d "$base" -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'samples/*.cpp';
                        git ls-files --others --exclude-standard -- 'src/*.cpp' 'tests/*.cpp' 'bench/*.cpp' 'samples/*.cpp'; } | sort -u)
# A changed header is checked through the sources that include it.
mapfile -t headers < <(git diff --name-only --diff-filter=d "$base" -- 'src/*.h' 'tests/*.h')
for h in "${headers[@]}"; do
  mapfile -t users < <(grep -rl --include='*.cpp' -F "\"${h#src/}\"" src tests bench samples 2>/dev/null | head -n 3)
  files+=("${users[@]}")
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
if ((${#files[@]} == 0)); then echo "tidy-changed: no changed C++ files since $base"; exit 0; fi
echo "tidy-changed: ${#files[@]} files since $base"
out="$(mktemp)"; trap 'rm -f "$out"' EXIT
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet \
  --extra-arg=-Wno-unknown-warning-option >"$out" 2>/dev/null || true
# A header's warning comes once per source that includes it: say each once.
if grep -E '^(/|[a-z]).*: (warning|error): ' "$out" | grep -v '^/usr/' | sort -u | grep . ; then
  exit 1
fi
echo "tidy-changed: clean"
