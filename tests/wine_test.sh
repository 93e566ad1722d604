#!/bin/bash
# Runs a Windows test program under Wine (tests/wine_run.sh), its output and errors together
# without Wine's carriage returns (ctest reads the list of a program's tests from it). A test that
# needs the keyboard focus is marked with OLVENAR_NEEDS_FOCUS=1; it runs on the display and Wine
# server kept for such tests when tests/wine_session.sh made them, where no other program's window
# can take the focus.
#
# Now and then Wine itself dies of a signal as a program ends, after the program has finished:
# when that happens to a test that had passed, the test runs once more, and that run decides.
#   wine_test.sh PROGRAM [ARGS...]
if [ "${OLVENAR_NEEDS_FOCUS:-}" = 1 ] && [ -n "${OLVENAR_FOCUS_PREFIX:-}" ]; then
  export DISPLAY=$OLVENAR_FOCUS_DISPLAY WINEPREFIX=$OLVENAR_FOCUS_PREFIX
fi
run() { bash "$(dirname "$0")/wine_run.sh" "$@" 2>&1 | tr -d '\r'; return "${PIPESTATUS[0]}"; }
output=$(run "$@")
status=$?
# The cause is Wine 8.0's own: it faults when a program exits while a thread that the program
# has just started is still in its first call to the Wine server. googletest starts such a
# thread (its thread-local storage watcher) the first time SCOPED_TRACE is used, and a 15-line
# program that only starts a thread and returns faults the same way (11 in 3,016 runs under
# load); the test where it was seen does not even load Olvenar.dll. The "running it again" line
# stays in the test's output, so that every retry shows in what ctest reports.
if [ "$status" -gt 128 ] && grep -q '^\[  PASSED  \]' <<<"$output" && ! grep -q '^\[  FAILED  \]' <<<"$output"; then
  printf '%s\n' "$output"
  echo "wine ended by signal $((status - 128)) after the test had passed; running it again"
  output=$(run "$@")
  status=$?
fi
printf '%s\n' "$output"
exit $status
