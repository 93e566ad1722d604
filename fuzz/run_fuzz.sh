#!/bin/bash
# Runs every fuzz target of a build for SECONDS each, from its committed seeds, and prints one
# line per target: executions, executions per second, corpus size, crashes. Exit status 1 when
# any target crashed or a sanitizer reported.
#   run_fuzz.sh BUILD_DIR SECONDS
set -u
build=$1 seconds=$2
work=$build/fuzz-work
mkdir -p "$work"
failed=0
printf '%-18s %12s %10s %8s %8s\n' target executions exec/s corpus crashes
while read -r name program seeds dict; do
  [ -n "$name" ] || continue
  corpus=$work/$name/corpus artifacts=$work/$name/artifacts/
  rm -rf "$artifacts"; mkdir -p "$corpus" "$artifacts"
  options=(-max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 -timeout=10
           -artifact_prefix="$artifacts")
  [ -n "${dict:-}" ] && options+=(-dict="$dict")
  log=$work/$name/log
  ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$program" "${options[@]}" "$corpus" "$seeds" >"$log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  size=$(find "$corpus" -type f | wc -l)
  crashes=$(find "$artifacts" -type f | wc -l)
  if [ "$status" != 0 ] && [ "$crashes" = 0 ]; then crashes=1; fi
  printf '%-18s %12s %10s %8s %8s\n' "$name" "${runs:-0}" "${rate:-0}" "$size" "$crashes"
  if [ "$crashes" != 0 ]; then
    failed=1
    grep -m1 -A12 -E 'ERROR|runtime error|deadly signal' "$log" | sed 's/^/    /'
  fi
done <"$build/fuzz_targets.txt"
exit $failed
