#!/usr/bin/env bash
# Builds the game in release mode and prints one table of its performance figures, each next
# to a reference measured in the same run on the same machine. Absolute times drift on a
# shared machine; the ratios hold, so each figure is paired with its yardstick run by run and
# the median of the pairs is shown.
#
#   bench/run.sh [--runs N] [--build DIR] [--no-build] [--micro] [--two-cores] [--cores LIST]
#
#   --runs N     timed runs of each start-up and memory figure (default 5, after one warm-up)
#   --build DIR  the release build folder (default build-perf at the top of the tree)
#   --no-build   measure what DIR holds
#   --micro      also run the micro-benchmarks of the hot paths (bench_parking) and print them
#   --two-cores  after the table on every core, measure it all again with the game and its
#                tools held to two cores (taskset -c LIST), and print that table and both side
#                by side: a small machine, as CI has
#   --cores LIST the cores --two-cores uses (default 0,1; taskset's list syntax)
#
# Needs a display for the window figures; without DISPLAY it runs itself under xvfb-run
# (Xvfb with Mesa's llvmpipe, 1920x1080x24: the large frame's window fits). The raw output of every tool lands in
# DIR/bench-logs/.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-perf"
runs=5
do_build=1
micro=0
two_cores=0
cores="0,1"
logs=""
args=("$@")
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --build) build="$(realpath -m "$2")"; shift 2 ;;
    --no-build) do_build=0; shift ;;
    --micro) micro=1; shift ;;
    --two-cores) two_cores=1; shift ;;
    --cores) cores="$2"; shift 2 ;;
    --logs) logs="$(realpath -m "$2")"; shift 2 ;;  # the second pass's own logs (set by --two-cores)
    -h|--help) sed -n '2,20p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "run.sh: --runs needs a whole number above 0" >&2; exit 2; }
if [[ $two_cores == 1 ]]; then
  command -v taskset >/dev/null || { echo "run.sh: --two-cores needs taskset (util-linux)" >&2; exit 2; }
  taskset -c "$cores" true 2>/dev/null || { echo "run.sh: --cores $cores names no core this machine lets us use" >&2; exit 2; }
fi

if [[ $do_build == 1 ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target parking bench_parking bench_probe bench_empty_window proof_autopilot
fi

if [[ -z "${DISPLAY:-}" ]]; then
  command -v xvfb-run >/dev/null || { echo "run.sh: no DISPLAY and no xvfb-run" >&2; exit 1; }
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "${BASH_SOURCE[0]}" "${args[@]}" --no-build
fi

export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
parking="$build/parking"
probe="$build/bench_probe"
empty="$build/bench_empty_window"
logs="${logs:-$build/bench-logs}"
work="$(mktemp -d "${TMPDIR:-/tmp}/parking-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$logs"

# ---- helpers ----

# median of the numbers on stdin, one a line
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# field=value out of a probe line
field() { sed -n "s/.*\\b$1=\\([^ ]*\\).*/\\1/p"; }
fresh() { mktemp -d "$work/data-XXXXXX"; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v < t) ? "met" : "MISSED" }'; }
say() { printf '%s\n' "$*" >&2; }

# One probe run; its line goes to the log and stdout. Fails loudly if the probe does.
probe_run() {
  local name="$1"; shift
  local line
  if ! line="$("$probe" "$@" 2>>"$logs/$name.stderr")"; then
    say "run.sh: the $name probe failed (see $logs/$name.stderr)"
    tail -3 "$logs/$name.stderr" >&2
    exit 1
  fi
  echo "$line" >>"$logs/$name.log"
  echo "$line"
}

rm -f "$logs"/*.log "$logs"/*.stderr

cat >"$work/first_frame.script" <<'EOF'
frames 1
state
EOF

empty_start() { probe_run empty-window --until presented -- "$empty"; }
game_start() { probe_run first-frame --until '"frame":1,' -- "$parking" --data-dir "$(fresh)" --script "$work/first_frame.script"; }

# ---- 1. cold start: process start to the first presented frame, paired with the empty window ----
say "cold start: $runs pairs"
empty_start >/dev/null; game_start >/dev/null  # warm-up: libraries into the page cache
: >"$work/cold"
for ((i = 0; i < runs; ++i)); do
  a="$(empty_start | field seconds)"
  b="$(game_start | field seconds)"
  echo "$a $b" >>"$work/cold"
done
cold_ref="$(awk '{ print $1 }' "$work/cold" | median)"
cold_game="$(awk '{ print $2 }' "$work/cold" | median)"
cold_ratio="$(awk '{ print $2 / $1 }' "$work/cold" | median)"

# ---- 2. start to the main menu being interactive (its category button takes a press) ----
say "start to menu: $runs runs"
: >"$work/menu"
for ((i = 0; i < runs; ++i)); do
  line="$(probe_run menu --send state --poll state --until '"screens":["MainScreen"]' \
    --then 'press MainScreen onlevelCategoryButtonClick 1' --then quit --timeout 60 \
    -- "$parking" --data-dir "$(fresh)" --script -)"
  if [[ "$(field status <<<"$line")" != 0 ]]; then
    say "run.sh: the main menu showed but its category button took no press (see $logs/menu.stderr)"
    exit 1
  fi
  field seconds <<<"$line" >>"$work/menu"
done
menu_game="$(median <"$work/menu")"

# ---- 3. resident memory in a level, in a window, paired with the empty window ----
say "memory: $runs pairs"
: >"$work/memory"
for ((i = 0; i < runs; ++i)); do
  a="$(probe_run empty-window-memory --until presented -- "$empty" --frames 120 | field rss_kb)"
  b="$(probe_run level-memory --send 'wait 3.5' --send 'press MainScreen onlevelCategoryButtonClick 1' \
    --send 'wait 1' --send 'press BeginnerLevelsScreen onLevelButtonClick 1' --send 'wait 2' --send state \
    --until '"screens":["GamePlayScreen"]' --then quit --timeout 120 \
    -- "$parking" --data-dir "$(fresh)" --script - | field rss_kb)"
  echo "$a $b" >>"$work/memory"
done
mem_ref="$(awk '{ print $1 / 1024 }' "$work/memory" | median)"
mem_game="$(awk '{ print $2 / 1024 }' "$work/memory" | median)"
mem_above="$(awk '{ print ($2 - $1) / 1024 }' "$work/memory" | median)"

# ---- 4. the level figures, in process (Google Benchmark, medians of its repetitions) ----
# One call each: the CSV report wants the same counters in every row.
say "level benchmarks"
level_bench() {  # log name, benchmark, environment (may be empty)
  env $3 "$build/bench_parking" --benchmark_filter="^$2/" --benchmark_format=csv >"$logs/$1.csv" 2>"$logs/$1.stderr" ||
    { say "run.sh: bench_parking $2 failed (see $logs/$1.stderr)"; exit 1; }
}
for b in BM_LevelLoad BM_LevelFrameHeadless BM_LevelFrameRendered BM_LevelFrameRendered1080; do level_bench "$b" "$b" ""; done
# The same load on a fresh install: Mesa's shader cache off, so every shader variant the load
# needs is compiled in it (each repetition is a new GL context, cold again).
level_bench BM_LevelLoadCold BM_LevelLoad MESA_SHADER_CACHE_DISABLE=true
# The software renderer's threads fixed at four, so the figure does not follow other work on the machine.
level_bench BM_LevelFrameRendered-lp4 BM_LevelFrameRendered LP_NUM_THREADS=4
# column `col` of the median row of benchmark log `name`
bench_value() {
  awk -F, -v name="$1" -v col="$2" '
    /^name,/ { for (i = 1; i <= NF; ++i) h[$i] = i; next }
    $1 ~ /_median"$/ { c = h[col] ? h[col] : h["\"" col "\""]; print $c; exit }' "$logs/$1.csv"
}
load_ms="$(bench_value BM_LevelLoad real_time)"
load_frames="$(bench_value BM_LevelLoad frames)"
load_ratio="$(bench_value BM_LevelLoad of_budget)"
load_cpu="$(bench_value BM_LevelLoad main_cpu_ms)"
load_longest="$(bench_value BM_LevelLoad longest_frame_ms)"
cold_ms="$(bench_value BM_LevelLoadCold real_time)"
cold_frames="$(bench_value BM_LevelLoadCold frames)"
cold_load_ratio="$(bench_value BM_LevelLoadCold of_budget)"
cold_longest="$(bench_value BM_LevelLoadCold longest_frame_ms)"
headless_ratio="$(bench_value BM_LevelFrameHeadless of_budget)"
headless_us="$(awk -v q="$headless_ratio" 'BEGIN { if (q != "") print q * 1e6 / 60 }')"
rendered_ms="$(bench_value BM_LevelFrameRendered real_time)"
rendered_ratio="$(bench_value BM_LevelFrameRendered of_budget)"
rendered_cpu="$(bench_value BM_LevelFrameRendered process_cpu_ms)"
lp4_ms="$(bench_value BM_LevelFrameRendered-lp4 real_time)"
lp4_ratio="$(bench_value BM_LevelFrameRendered-lp4 of_budget)"
lp4_cpu="$(bench_value BM_LevelFrameRendered-lp4 process_cpu_ms)"
hd_ms="$(bench_value BM_LevelFrameRendered1080 real_time)"
hd_ratio="$(bench_value BM_LevelFrameRendered1080 of_budget)"
hd_cpu="$(bench_value BM_LevelFrameRendered1080 process_cpu_ms)"
for v in "$load_ms" "$load_frames" "$cold_ms" "$cold_longest" "$headless_us" "$rendered_ms" "$lp4_ms" "$hd_ms"; do
  if [[ -z "$v" ]]; then
    say "run.sh: a level benchmark gave no figure:"
    grep -ih 'error' "$logs"/BM_Level*.csv >&2 || tail -5 "$logs"/BM_Level*.stderr >&2
    exit 1
  fi
done

# ---- 4b. the 480 proof runs (every course by every vehicle, headless): their CPU time in all ----
say "proof runs: 480 on $(nproc) processes"
if ! "$build/proof_autopilot" --jobs "$(nproc)" >"$logs/proof.log" 2>&1; then
  say "run.sh: a proof run failed (see $logs/proof.log)"
  grep -m3 '^FAIL' "$logs/proof.log" >&2 || tail -3 "$logs/proof.log" >&2
  exit 1
fi
proof_cpu="$(sed -n 's/^autopilot courses: .*CPU \([0-9.]*\) s in all.*/\1/p' "$logs/proof.log")"
[[ -n "$proof_cpu" ]] || { say "run.sh: the proof printed no CPU summary (see $logs/proof.log)"; exit 1; }

# ---- 5. installed size: the stripped binary and the assets ----
strip -o "$work/parking" "$parking"
bin_mb="$(stat -c %s "$work/parking" | awk '{ print $1 / 1048576 }')"
assets_mb="$(du -sb "$root/assets" | awk '{ print $1 / 1048576 }')"
size_mb="$(awk -v a="$bin_mb" -v b="$assets_mb" 'BEGIN { print a + b }')"

# ---- the table ----
# Also kept in the logs, where --two-cores reads both passes' tables to set them side by side.
{
echo
echo "Performance on $(nproc) cores, $(date -u +%Y-%m-%d), load average $(cut -d' ' -f1-3 /proc/loadavg); medians of $runs runs"
echo
echo "| figure | measured | reference (same run) | ratio | target | |"
echo "|---|---|---|---|---|---|"
awk -v g="$cold_game" -v r="$cold_ref" -v q="$cold_ratio" -v v="$(verdict "$cold_ratio" 1.3)" 'BEGIN {
  printf "| cold start: process start to the first presented frame (window, Xvfb) | %.0f ms | empty SDL + GL window presenting one frame: %.0f ms | %.2fx | below 1.3x | %s |\n", g * 1000, r * 1000, q, v }'
awk -v g="$menu_game" -v v="$(verdict "$menu_game" 3.3)" 'BEGIN {
  printf "| start to the main menu being interactive (window) | %.2f s | the splash: 3.00 s | %.2fx | below 3.3 s in all | %s |\n", g, g / 3, v }'
awk -v g="$cold_ms" -v f="$cold_frames" -v l="$cold_longest" -v q="$cold_load_ratio" \
  -v v="$(awk -v q="$cold_load_ratio" -v l="$cold_longest" 'BEGIN { print (q < 6 && l <= 33.4) ? "met" : "MISSED" }')" 'BEGIN {
  printf "| level 1 from the button'\''s release to the gameplay screen, shader cache cold (window, uncapped) | %.1f ms (%d frames; longest %.1f ms) | one frame at 60 fps: 16.7 ms | %.2f frames | under 6 frames, none over 33 ms | %s |\n", g, f, l, q, v }'
awk -v g="$load_ms" -v f="$load_frames" -v c="$load_cpu" -v l="$load_longest" -v q="$load_ratio" -v v="$(verdict "$load_ratio" 2)" 'BEGIN {
  printf "| level 1 from the button'\''s release to the gameplay screen, shader cache warm (window, uncapped) | %.1f ms (%d frames; main-thread CPU %.0f ms; longest %.1f ms) | one frame at 60 fps: 16.7 ms | %.2f frames | under 2 frames | %s |\n", g, f, c, l, q, v }'
awk -v g="$headless_us" -v q="$headless_ratio" -v v="$(verdict "$headless_ratio" 0.01)" 'BEGIN {
  printf "| headless frame of a running level (physics, behaviours, tweens, UI; main-thread CPU) | %.0f us | the 16.7 ms frame budget | %.2f%% | under 1%% | %s |\n", g, q * 100, v }'
awk -v g="$lp4_ms" -v c="$lp4_cpu" -v q="$lp4_ratio" -v v="$(verdict "$lp4_ratio" 1)" 'BEGIN {
  printf "| rendered frame of a running level, 1280x720, software renderer, full quality, LP_NUM_THREADS=4 | %.1f ms (CPU of all threads %.1f ms) | the 16.7 ms frame budget | %.0f%% | under 100%% | %s |\n", g, c, q * 100, v }'
awk -v g="$rendered_ms" -v c="$rendered_cpu" -v q="$rendered_ratio" -v v="$(verdict "$rendered_ratio" 0.6)" 'BEGIN {
  printf "| the same, all threads | %.1f ms (CPU of all threads %.1f ms) | the 16.7 ms frame budget | %.0f%% | under 60%% | %s |\n", g, c, q * 100, v }'
awk -v g="$hd_ms" -v c="$hd_cpu" -v q="$hd_ratio" -v v="$(verdict "$hd_ratio" 1)" 'BEGIN {
  printf "| rendered frame of a running level, 1920x1080, full quality, all threads | %.1f ms (CPU of all threads %.1f ms) | the 16.7 ms frame budget | %.0f%% | under 100%% | %s |\n", g, c, q * 100, v }'
awk -v g="$mem_game" -v r="$mem_ref" -v d="$mem_above" -v v="$(verdict "$mem_above" 60)" 'BEGIN {
  printf "| resident memory in a level (window) | %.0f MB | the empty SDL + GL window: %.0f MB | +%.0f MB | under +60 MB | %s |\n", g, r, d, v }'
awk -v c="$proof_cpu" -v v="$(verdict "$proof_cpu" 60)" 'BEGIN {
  printf "| the 480 proof runs, headless (CPU of all processes) | %.1f s | before the speed-up: 275 s | %.2fx | below 60 s | %s |\n", c, c / 275, v }'
awk -v t="$size_mb" -v b="$bin_mb" -v a="$assets_mb" -v v="$(verdict "$size_mb" 10)" 'BEGIN {
  printf "| installed size: stripped binary plus assets | %.2f MB (binary %.2f, assets %.2f) | | %.0f%% of the limit | under 10 MB | %s |\n", t, b, a, t * 10, v }'
echo
} | tee "$logs/table.md"

if [[ $micro == 1 ]]; then
  echo "Micro-benchmarks of the hot paths:"
  "$build/bench_parking" --benchmark_filter='^BM_(Physics|Contact|Ui|Preference|FrameOf|FrameWith|Vehicle|BareBody)' 2>&1 |
    grep -v '^\*\*\*WARNING' | tee "$logs/micro.txt"
fi

# ---- the same on two cores ----
if [[ $two_cores == 1 ]]; then
  say "the same on cores $cores"
  # The second pass is the whole script again under taskset: every process it starts (the game,
  # the probes, the benchmarks, the proof's workers) inherits the two cores, and nproc counts
  # them. It measures on this display; its logs go beside these.
  pass=(--runs "$runs" --build "$build" --no-build --logs "$logs/cores-$cores")
  taskset -c "$cores" "${BASH_SOURCE[0]}" "${pass[@]}"
  echo "Side by side (ratios; the figures are in the two tables above):"
  echo
  awk -F'|' -v cores="$cores" -v all="$(nproc)" '
    function trim(x) { gsub(/^ +| +$/, "", x); return x }
    FNR == 1 { file++ }
    /^[|] [a-z]/ && !/^[|] figure/ {
      name = trim($2)
      if (file == 1) { order[++n] = name; a[name] = trim($5); t[name] = trim($6); va[name] = trim($7) }
      else { b[name] = trim($5); vb[name] = trim($7) }
    }
    END {
      printf "| figure | all %s cores | cores %s | target |\n|---|---|---|---|\n", all, cores
      for (i = 1; i <= n; ++i) { k = order[i]; printf "| %s | %s, %s | %s, %s | %s |\n", k, a[k], va[k], b[k], vb[k], t[k] }
    }' "$logs/table.md" "$logs/cores-$cores/table.md"
  echo
fi
