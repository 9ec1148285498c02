#!/usr/bin/env bash
# The second build of ./test.sh: the `sanitize` preset of CMakePresets.json (clang with
# AddressSanitizer + UndefinedBehaviorSanitizer and the fuzz targets), in build-sanitized/
# (BUILD_DIR_SANITIZED to change it). Builds only what its tests run (the game, the four unit
# test suites and the fuzzers; no samples or benchmarks), then runs the `sanitize` test preset:
# the unit tests, the monkey soak and a window run of the sanitized game, and each fuzz target
# for PARKING_FUZZ_SECONDS (default 60). ctest options are passed on (e.g. -R monkey);
# PARKING_JOBS sets the build's and ctest's parallelism (default: every core);
# PARKING_SANITIZED=0 skips all of it.
set -euo pipefail
if [[ "${PARKING_SANITIZED:-1}" == 0 ]]; then
  echo "sanitizer build skipped (PARKING_SANITIZED=0)"
  exit 0
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
dir="${BUILD_DIR_SANITIZED:-build-sanitized}"
jobs="${PARKING_JOBS:-$(nproc)}"
if [[ ! -f "$dir/build.ninja" ]]; then
  cmake --preset sanitize -B "$dir" > /dev/null
fi
targets=(parking engine_tests game_tests content_tests app_tests)
for source in tests/fuzz/*_fuzzer.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$dir" --parallel "$jobs" --target "${targets[@]}"
ctest --preset sanitize --test-dir "$dir" -j "$jobs" "$@"
