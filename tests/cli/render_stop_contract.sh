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

# The stand-in reads its file options as POV-Ray does: a name in quotes is read whole, one with a
# blank and no quotes is refused, and of a scene whose name does not end in .pov it reads NAME.pov
# when there is one. It keeps the scene it read and the permissions of every temporary file
# beside the picture. MODE=ok writes a picture after ten progress lines, MODE=error reports a
# parse error as POV-Ray does (exit 0, no picture), MODE=hang leaves a state file beside the
# picture as POV-Ray does while it renders, tells its process id and waits.
cat >"$work/bin/povray" <<'SH'
#!/bin/bash
unquoted() { case $1 in \"*\"|\'*\') echo "${1:1:${#1}-2}" ;; *' '*) return 1 ;; *) echo "$1" ;; esac; }
for arg in "$@"; do
  case $arg in +O*) picture=$(unquoted "${arg#+O}") ;; +I*) scene=$(unquoted "${arg#+I}") ;; *) true ;; esac ||
    { echo 'Failed to parse command-line option' >&2; exit 1; }
done
case $scene in *.pov) ;; *) [ -e "$scene.pov" ] && scene=$scene.pov ;; esac
cp "$scene" "$STANDIN_SEEN"
stat -c '%a %n' "$scene" "$(dirname "$picture")"/.*.olvenar-* >"$STANDIN_MODES"
case $MODE in
  ok) for p in 3 9 12 25 31 47 50 68 71 88 99 100; do printf 'Rendered %d of 100 pixels (%d%%)\r' "$p" "$p" >&2; done
      printf '\x89PNG\r\n\x1a\n' >"$picture" ;;
  error) printf "File '%s' line 7: Parse Error: Expected 'object or directive', undeclared\n identifier 'bogus' found instead\nFatal error in parser: Cannot parse input.\nRender failed\n" "$scene" >&2 ;;
  hang) echo >"${picture%.png}.pov-state"; echo $$ >"$STANDIN_PID"; exec sleep 600 ;;
  badoption) echo 'Failed to parse command-line option' >&2; exit 1 ;;
esac
SH
chmod +x "$work/bin/povray"
export PATH="$work/bin:$PATH" STANDIN_SEEN=$work/seen.pov STANDIN_PID=$work/povray.pid STANDIN_MODES=$work/modes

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

# POV-Ray's own complaint is told, whatever its case.
MODE=badoption capture render "$work/four.json" -o "$work/out/picture.png"
[ "$code" = 1 ] && grep -qF 'POV-Ray made no picture: Failed to parse command-line option' <<<"$err" ||
  fail "a POV-Ray complaint in capitals: exit $code: $err"

# Paths with blanks reach POV-Ray whole.
mkdir "$work/sp ace"
MODE=ok capture render "$work/four.json" -o "$work/sp ace/out.png" --keep-scene "$work/sp ace/k.pov" --quiet
[ "$code" = 0 ] && [ -s "$work/sp ace/out.png" ] || fail "a picture in a folder with a blank: exit $code: $err"
cmp -s "$work/sp ace/k.pov" "$work/seen.pov" || fail "a kept scene in a folder with a blank is not the scene POV-Ray read"

# A kept scene named without .pov: POV-Ray reads the scene this command wrote, not NAME.pov.
echo 'an unrelated scene' >"$work/sp ace/other.pov"
MODE=ok capture render "$work/four.json" -o "$work/sp ace/out.png" --keep-scene "$work/sp ace/other" --quiet
[ "$code" = 0 ] || fail "--keep-scene other: exit $code: $err"
cmp -s "$work/sp ace/other" "$work/seen.pov" || fail "--keep-scene other: POV-Ray read $(head -c 40 "$work/seen.pov")"
[ "$(cat "$work/sp ace/other.pov")" = 'an unrelated scene' ] || fail "--keep-scene other changed other.pov"

# Temporary files are no more readable than their targets from the start: the picture's as its
# target, the scene POV-Ray reads only by its owner.
echo 'a private picture' >"$work/sp ace/private.png"
chmod 600 "$work/sp ace/private.png"
MODE=ok capture render "$work/four.json" -o "$work/sp ace/private.png" --quiet
[ "$code" = 0 ] || fail "a render over a private picture: exit $code: $err"
[ "$(grep -c olvenar "$work/modes")" = 2 ] && ! grep -v '^600 ' "$work/modes" ||
  fail "temporary files readable by others while POV-Ray ran: $(cat "$work/modes")"
[ "$(stat -c %a "$work/sp ace/private.png")" = 600 ] || fail "the private picture's permissions changed"
rm -r "$work/sp ace"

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
