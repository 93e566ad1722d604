#!/bin/bash
# Runs every fuzz target of a build for SECONDS each, all side by side, from its committed seeds,
# and prints one line per target: executions, executions per second, corpus size, crashes. Exit
# status 1 when any target crashed or a sanitizer reported.
#   run_fuzz.sh BUILD_DIR SECONDS
# Each run works in a folder of its own (BUILD_DIR/fuzz-work.XXXXXX), so that two runs at once
# never share a corpus; the folder is removed after a clean run and kept, with the crashing
# inputs, after a failed one.
set -u
build=$1 seconds=$2
work=$(mktemp -d "$build/fuzz-work.XXXXXX")

# One target: its line of figures in $work/NAME/line, its log in $work/NAME/log.
fuzz_one() {
  local name=$1 program=$2 seeds=$3 dict=${4:-}
  local corpus=$work/$name/corpus artifacts=$work/$name/artifacts/ log=$work/$name/log
  mkdir -p "$corpus" "$artifacts"
  local options=(-max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=10
                 -artifact_prefix="$artifacts")
  [ -n "$dict" ] && options+=(-dict="$dict")
  ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$program" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1
  local status=$?
  local runs rate size crashes
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  size=$(find "$corpus" -type f | wc -l)
  crashes=$(find "$artifacts" -type f | wc -l)
  if [ "$status" != 0 ] && [ "$crashes" = 0 ]; then crashes=1; fi
  printf '%-18s %12s %10s %8s %8s\n' "$name" "${runs:-0}" "${rate:-0}" "$size" "$crashes" >"$work/$name/line"
  echo "$crashes" >"$work/$name/crashes"
}

names=()
while read -r name program seeds dict; do
  [ -n "$name" ] || continue
  names+=("$name")
  fuzz_one "$name" "$program" "$seeds" "${dict:-}" &
done <"$build/fuzz_targets.txt"
wait

failed=0
printf '%-18s %12s %10s %8s %8s\n' target executions exec/s corpus crashes
for name in "${names[@]}"; do
  cat "$work/$name/line"
  if [ "$(cat "$work/$name/crashes")" != 0 ]; then
    failed=1
    grep -m1 -A12 -E 'ERROR|runtime error|deadly signal' "$work/$name/log" | sed 's/^/    /'
  fi
done
if [ "$failed" = 0 ]; then rm -rf "$work"; else echo "inputs and logs kept in $work"; fi
exit $failed
