#!/bin/bash
# Runs COMMAND with Wine ready: the prefix PREFIX made (once) and started, in a virtual X display
# of its own. With FOCUS_PREFIX, a second display and a second Wine server (that prefix) are made
# too, for the tests that need the keyboard focus: windows of other programs cannot take the focus
# there, since neither the display nor the Wine server's foreground window is shared. COMMAND
# finds them in OLVENAR_FOCUS_DISPLAY and OLVENAR_FOCUS_PREFIX (tests/wine_test.sh uses them).
#   wine_session.sh PREFIX [FOCUS_PREFIX] -- COMMAND [ARGS...]
set -u
prefix=$1
shift
focus=""
if [ "$1" != "--" ]; then
  focus=$1
  shift
fi
shift

session=$(mktemp -d)
finish() {
  for p in "$prefix" $focus; do WINEPREFIX=$p wineserver -k 2>/dev/null; done
  for pid in "$session"/*.pid; do [ -e "$pid" ] && kill "$(cat "$pid")" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$session"
}
trap finish EXIT

# A display of its own: the X server picks a free number and writes it, so that two sessions
# started at once never race for one. The screen has the size and depth that xvfb-run gives.
display() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/$1" >/dev/null 2>&1 &
  echo $! >"$session/$1.pid"
  for _ in $(seq 100); do
    [ -s "$session/$1" ] && { echo ":$(head -n1 "$session/$1")"; return 0; }
    sleep 0.1
  done
  echo "wine_session: the X server did not start" >&2
  return 1
}

# The Wine server stays until the session ends, not only while a program runs: one test after
# another would otherwise start it and Wine's own services again each time. The display has no
# window manager: Wine manages its windows itself, so that hiding or destroying one does not wait
# for a window manager that never answers.
start() {
  mkdir -p "$2"
  WINEPREFIX=$2 wineserver -p
  DISPLAY=$1 WINEPREFIX=$2 wineboot -i >/dev/null 2>&1
  DISPLAY=$1 WINEPREFIX=$2 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
}

# Wine's desktop window, made now by its own program with nothing to hold open, and kept for the
# whole session by a program that waits on a pipe that nobody writes to. Left to itself, Wine
# ends the desktop between two programs and makes it again from the next program that needs it,
# and the new desktop keeps that program's error output open: a caller reading it through a pipe
# (a test, a program collecting its child's output) would wait for the desktop to end, and the
# desktop waits for the caller.
keep_desktop() {
  mkfifo "$session/$3.fifo"
  sleep infinity >"$session/$3.fifo" &
  echo $! >"$session/$3-holder.pid"
  DISPLAY=$1 WINEPREFIX=$2 wine cmd.exe /c "set /p x=" <"$session/$3.fifo" >/dev/null 2>&1 &
  DISPLAY=$1 WINEPREFIX=$2 wine explorer.exe /desktop </dev/null >/dev/null 2>&1 &
}

main_display=$(display main) || exit 1
start "$main_display" "$prefix" &
if [ -n "$focus" ]; then
  focus_display=$(display focus) || exit 1
  start "$focus_display" "$focus" &
  export OLVENAR_FOCUS_DISPLAY=$focus_display OLVENAR_FOCUS_PREFIX=$focus
fi
wait
keep_desktop "$main_display" "$prefix" main
[ -z "$focus" ] || keep_desktop "$focus_display" "$focus" focus
unset XAUTHORITY
DISPLAY=$main_display WINEPREFIX=$prefix "$@"
