#!/usr/bin/env bash
# The second build of ./test.sh: clang with AddressSanitizer + UndefinedBehaviorSanitizer and
# the fuzz targets, in build-sanitized/ (BUILD_DIR_SANITIZED to change it). Builds only what
# its tests run (the game and the fuzzers, not the unit tests), then runs the tests labelled
# "sanitized": the monkey soak and a window run of the sanitized game, and each fuzz target
# for PARKING_FUZZ_SECONDS (default 60). ctest options are passed on (e.g. -R monkey);
# PARKING_SANITIZED=0 skips all of it.
set -euo pipefail
if [[ "${PARKING_SANITIZED:-1}" == 0 ]]; then
  echo "sanitizer build skipped (PARKING_SANITIZED=0)"
  exit 0
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$root"
dir="${BUILD_DIR_SANITIZED:-build-sanitized}"
if [[ ! -f "$dir/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPARKING_SANITIZE=ON -DPARKING_FUZZ=ON > /dev/null
fi
targets=(parking)
for source in tests/fuzz/*_fuzzer.cpp; do targets+=("$(basename "$source" .cpp)"); done
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
ctest --test-dir "$dir" -L sanitized --output-on-failure -j "$(nproc)" "$@"
