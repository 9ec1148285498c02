#!/usr/bin/env bash
# Runs one fuzz target for a while, from seeds made of the repository's own files:
#   fuzz.sh <fuzzer binary> [seconds] [jobs]
# seconds: how long (default $PARKING_FUZZ_SECONDS, else 60); jobs: parallel fuzzing
# processes (default 1). One process mutates from a fixed seed (PARKING_FUZZ_SEED, default 1),
# so a short run is repeatable: a slower machine walks a part of the same path, and a finding
# replays; several processes, or PARKING_FUZZ_SEED=0, draw their seeds afresh. Inputs that once crashed (tests/fuzz/regressions/<target>/) run
# first. A finding is kept in test-artifacts/fuzz/<target>/ and fails the run; the corpus
# grown meanwhile is kept there too, so a later run can start from it.
set -euo pipefail
if [[ $# -lt 1 ]]; then
  echo "usage: fuzz.sh <fuzzer binary> [seconds] [jobs]" >&2
  exit 2
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
fuzzer="$(realpath "$1")"
seconds="${2:-${PARKING_FUZZ_SECONDS:-60}}"
jobs="${3:-1}"
target="$(basename "$fuzzer" _fuzzer)"
out="$root/test-artifacts/fuzz/$target"
corpus="$out/corpus"
mkdir -p "$corpus"
rm -f "$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-* "$out"/fuzz-*.log
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

# Seeds: a target reads the game's own files, prefixed where its input starts with a choice.
seed() { cp "$@" "$corpus/" 2>/dev/null || true; }
prefixed() {  # prefixed <byte as \\ooo> <file> <name>
  { printf "$1"; cat "$2"; } > "$corpus/$3"
}
dict=()
case "$target" in
  course)
    seed "$root"/assets/levels/*.json
    dict=(-dict="$root/tests/fuzz/json.dict") ;;
  vehicle)
    prefixed '\000' "$root/assets/vehicles/dimensions.json" seed-dimensions
    for f in "$root"/assets/vehicles/*.json; do
      [[ "$(basename "$f")" == dimensions.json ]] || prefixed '\001' "$f" "seed-$(basename "$f" .json)"
    done
    dict=(-dict="$root/tests/fuzz/json.dict") ;;
  build_settings)
    seed "$root/assets/build_settings.json"
    dict=(-dict="$root/tests/fuzz/json.dict") ;;
  script)
    seed "$root"/tests/e2e/*.script "$root"/tests/reliability/*.script
    printf '\010--headless\000--seed\00012\000--size\000800x600\000--fixed-dt=0.02' > "$corpus/seed-command-line"
    dict=(-dict="$root/tests/fuzz/script.dict") ;;
  settings_db)
    # A settings file as the game writes it, behind its length (four bytes, little-endian).
    parking="$(dirname "$fuzzer")/parking"
    if [[ -x "$parking" ]]; then
      made="$(mktemp -d)"
      printf 'set-pref MUSIC "OFF"\nset-pref LEVEL_SELECTED 5\nset-pref VEHICLE_COLOR_SELECTEDSedan 3\nquit\n' |
        "$parking" --headless --data-dir "$made" --script - > /dev/null 2>&1 || true
      if [[ -f "$made/settings.db" ]]; then
        python3 -c 'import struct,sys; b=open(sys.argv[1],"rb").read(); sys.stdout.buffer.write(struct.pack("<I",len(b))+b)' \
          "$made/settings.db" > "$corpus/seed-settings"
      fi
      rm -rf "$made"
    fi ;;
  stored_values)
    # A level on a store of telling values, and the menu on a store of odd texts.
    printf '\001\007\000\000\000\220\001\003\000\030\012\002\004\001\011\003\002\001' > "$corpus/seed-level"
    printf '\000\003\000\000\000\054\001\000\002\006\001\002\007\002\010\003' > "$corpus/seed-menu" ;;
esac
regressions=()
[[ -d "$root/tests/fuzz/regressions/$target" ]] && regressions=("$root/tests/fuzz/regressions/$target")

if [[ "$jobs" -gt 1 ]]; then seed="${PARKING_FUZZ_SEED:-0}"; else seed="${PARKING_FUZZ_SEED:-1}"; fi

log="$out/fuzz.log"
status=0
(cd "$out" && "$fuzzer" -max_total_time="$seconds" -timeout=60 -print_final_stats=1 -seed="$seed" -artifact_prefix="$out/" \
  ${dict[@]+"${dict[@]}"} $([[ "$jobs" -gt 1 ]] && echo "-jobs=$jobs -workers=$jobs") \
  "$corpus" ${regressions[@]+"${regressions[@]}"}) > "$log" 2>&1 || status=$?

runs=0
for f in "$log" "$out"/fuzz-*.log; do
  [[ -f "$f" ]] || continue
  runs=$((runs + $(awk '/stat::number_of_executed_units/ {s += $2} END {print s + 0}' "$f")))
done
files="$(find "$corpus" -type f | wc -l)"
findings=("$out"/crash-* "$out"/leak-* "$out"/timeout-* "$out"/oom-*)
found=()
for f in "${findings[@]}"; do
  if [[ -e "$f" ]]; then found+=("$f"); fi
done
if [[ $status -ne 0 || ${#found[@]} -gt 0 ]]; then
  echo "fuzz $target: FINDING after $runs executions, seed $seed (exit status $status): ${found[*]:-see $log}" >&2
  grep -E -A25 "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error|deadly signal" "$log" | head -60 >&2 || tail -40 "$log" >&2
  echo "replay: $fuzzer ${found[0]:-<input>}; keep it as a test in tests/fuzz/regressions/$target/" >&2
  exit 1
fi
echo "fuzz $target: $runs executions in ${seconds} s (seed $seed), $files inputs in the corpus, no finding"
