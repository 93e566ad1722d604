#!/bin/bash
# Runs a Windows program under Wine as one step of a test. The programs that Wine starts on the
# way (its desktop window, its services) outlive the program and keep what it was given open: a
# pipe of the caller's, held open, would make the caller wait until they end, long after the
# program did. So output going to a pipe goes by way of a file and comes back byte for byte once
# the program ends; output to a file or a device goes there directly.
#   wine_run.sh PROGRAM [ARGS...]
out="" err=""
if [ -p /dev/stdout ]; then out=$(mktemp); exec 3>"$out"; else exec 3>&1; fi
if [ -p /dev/stderr ]; then err=$(mktemp); exec 4>"$err"; else exec 4>&2; fi
wine "$@" >&3 2>&4 3>&- 4>&-
status=$?
exec 3>&- 4>&-
if [ -n "$out" ]; then cat "$out"; rm -f "$out"; fi
if [ -n "$err" ]; then cat "$err" >&2; rm -f "$err"; fi
exit $status
