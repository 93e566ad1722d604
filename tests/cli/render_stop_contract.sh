#!/bin/bash
# olvenar render with a stand-in for POV-Ray on PATH: its progress on stderr, --quiet,
# --keep-scene, a POV-Ray error told with the scene's line while the old picture stays, and a
# render stopped by SIGTERM or SIGINT: POV-Ray stopped, no temporary file left, exit 143/130.
# Usage: render_stop_contract.sh OLVENAR [RUNNER]
set -uo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"
if [ -n "$runner" ]; then
  echo "a shell script cannot stand in for POV-Ray under $runner: skipped"
  exit 0
fi

mkdir "$work/bin" "$work/out" "$work/tmp"
export TMPDIR=$work/tmp
echo '{"points": [[0,0,0],[4,1,2],[3,5,4.5],[-2,4,6]]}' >"$work/four.json"

# The stand-in: MODE=ok writes a picture after ten progress lines, MODE=error reports a parse
# error as POV-Ray does (exit 0, no picture), MODE=hang leaves a state file beside the picture
# as POV-Ray does while it renders, tells its process id and waits.
cat >"$work/bin/povray" <<'SH'
#!/bin/bash
for arg in "$@"; do case $arg in +O*) picture=${arg#+O} ;; +I*) scene=${arg#+I} ;; esac; done
cp "$scene" "$STANDIN_SEEN"
case $MODE in
  ok) for p in 3 9 12 25 31 47 50 68 71 88 99 100; do printf 'Rendered %d of 100 pixels (%d%%)\r' "$p" "$p" >&2; done
      printf '\x89PNG\r\n\x1a\n' >"$picture" ;;
  error) printf "File '%s' line 7: Parse Error: Expected 'object or directive', undeclared\n identifier 'bogus' found instead\nFatal error in parser: Cannot parse input.\nRender failed\n" "$scene" >&2 ;;
  hang) echo >"${picture%.png}.pov-state"; echo $$ >"$STANDIN_PID"; exec sleep 600 ;;
esac
SH
chmod +x "$work/bin/povray"
export PATH="$work/bin:$PATH" STANDIN_SEEN=$work/seen.pov STANDIN_PID=$work/povray.pid

leftovers() { ls -A "$work/out" "$work/tmp" | grep -v -e '^/' -e '^$' -e '^picture.png$' -e '^kept.pov$'; }

# Progress: one line per tenth on a stderr that is no terminal.
MODE=ok capture render "$work/four.json" -o "$work/out/picture.png"
[ "$code" = 0 ] || fail "render exited $code: $err"
[ "$out" = "wrote $work/out/picture.png (640x480)" ] || fail "render said: $out"
[ "$err" = "$(printf 'olvenar render: %d%%\n' 10 20 30 40 50 60 70 80 90 100)" ] || fail "progress: $err"
grep -q '^#version 3.7;' "$work/seen.pov" || fail "POV-Ray was not given the scene"
[ -z "$(leftovers)" ] || fail "left behind: $(leftovers)"
MODE=ok capture render "$work/four.json" -o "$work/out/picture.png" --quiet --keep-scene "$work/out/kept.pov"
[ "$code" = 0 ] && [ -z "$err" ] || fail "--quiet: exit $code, stderr: $err"
cmp -s "$work/out/kept.pov" "$work/seen.pov" || fail "--keep-scene did not keep the scene POV-Ray read"
picture=$(od -An -tx1 "$work/out/picture.png")

# A POV-Ray error: its message and the line of the scene, exit 1, the old picture kept.
MODE=error capture render "$work/four.json" -o "$work/out/picture.png" --keep-scene "$work/out/kept.pov"
[ "$code" = 1 ] || fail "a POV-Ray error exited $code"
[ "$(grep -c . <<<"$err")" = 1 ] || fail "a POV-Ray error: $err"
grep -qF "line 7 of the scene: Parse Error: Expected 'object or directive', undeclared identifier 'bogus'" <<<"$err" ||
  fail "the error's line and message: $err"
grep -qF "kept in $work/out/kept.pov" <<<"$err" || fail "the kept scene is not named: $err"
[ "$(od -An -tx1 "$work/out/picture.png")" = "$picture" ] || fail "a failed render changed the picture"
[ -z "$(leftovers)" ] || fail "left behind after an error: $(leftovers)"

# Stopped by a signal while POV-Ray runs.
for stop in TERM:143:terminated INT:130:interrupted; do
  IFS=: read -r signal status word <<<"$stop"
  rm -f "$work/povray.pid"
  MODE=hang "$olvenar" render "$work/four.json" -o "$work/out/picture.png" >/dev/null 2>"$work/err" &
  pid=$!
  for _ in $(seq 600); do [ -s "$work/povray.pid" ] && break; sleep 0.1; done
  [ -s "$work/povray.pid" ] || fail "the stand-in for POV-Ray never ran"
  kill -"$signal" "$pid"
  wait "$pid"; code=$?
  [ "$code" = "$status" ] || fail "SIG$signal: exit $code, want $status"
  [ "$(grep -c . "$work/err")" = 1 ] && grep -q "$word" "$work/err" || fail "SIG$signal: $(cat "$work/err")"
  ! kill -0 "$(cat "$work/povray.pid")" 2>/dev/null || fail "SIG$signal left POV-Ray running"
  [ -z "$(leftovers)" ] || fail "SIG$signal left behind: $(leftovers)"
  [ "$(od -An -tx1 "$work/out/picture.png")" = "$picture" ] || fail "SIG$signal changed the picture"
done

echo "render progress, errors and stops: ok"
