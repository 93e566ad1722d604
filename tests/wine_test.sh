#!/bin/bash
# Runs a Windows test program under Wine (tests/wine_run.sh), its output and errors together
# without Wine's carriage returns (ctest reads the list of a program's tests from it). A test that needs the keyboard focus is marked with
# OLVENAR_NEEDS_FOCUS=1; it runs on the display and Wine server kept for such tests when
# tests/wine_session.sh made them, where no other program's window can take the focus.
#   wine_test.sh PROGRAM [ARGS...]
set -o pipefail
if [ "${OLVENAR_NEEDS_FOCUS:-}" = 1 ] && [ -n "${OLVENAR_FOCUS_PREFIX:-}" ]; then
  export DISPLAY=$OLVENAR_FOCUS_DISPLAY WINEPREFIX=$OLVENAR_FOCUS_PREFIX
fi
bash "$(dirname "$0")/wine_run.sh" "$@" 2>&1 | tr -d '\r'
