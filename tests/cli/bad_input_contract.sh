#!/bin/bash
# Every class of bad usage and bad input on every command: one line on stderr, the exit code of
# its class (2 bad usage or input, 1 a failed write), and the target file as it was (or absent),
# with no temporary file left beside it.
# Usage: bad_input_contract.sh OLVENAR [RUNNER]
set -uo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"

cd "$work" || fail "no scratch folder"
mkdir out folder
echo '{}' >default.json
echo '{"points": [[0,0,0],[4,1,2],[3,5,4.5],[-2,4,6]]}' >four.json
echo 'the picture that was there' >out/kept.png
echo 'the scene that was there' >out/kept.pov

# expect CODE WHAT ARGS...: the command exits CODE with one line on stderr that holds WHAT, and
# out/ holds exactly what it held before.
expect() {
  local want=$1 what=$2
  shift 2
  local before
  before=$(ls -A out; cat out/*)
  capture "$@"
  [ "$code" = "$want" ] || fail "$*: exit $code, want $want (stderr: $err)"
  [ "$(grep -c . <<<"$err")" = 1 ] || fail "$*: want one line on stderr, got: $err"
  grep -qF -- "$what" <<<"$err" || fail "$*: no '$what' in: $err"
  [ "$before" = "$(ls -A out; cat out/*)" ] || fail "$*: out/ changed: $(ls -A out)"
}

# Unknown options and missing values, named, on every command.
commands="demo drag export formula info pad panel render scene screenshot stored validate views wireframe"
for command in $commands; do
  expect 2 "unknown option --bogus" "$command" --bogus
done
for args in "export default.json --name" "export default.json --flags" "export default.json --points" \
            "scene default.json -o" "scene default.json --container" "render default.json -o" \
            "render default.json -o out/x.png --width" "views default.json -o" "views default.json -o x.png --transform" \
            "drag default.json --view" "formula --increment" "formula --start" "pad --drag" "pad --width" \
            "panel default.json --enter" "screenshot panel -o"; do
  # shellcheck disable=SC2086
  expect 2 "${args##* } needs a value" $args
done

# Help on every command: its usage on stdout, exit 0, nothing made.
for command in $commands; do
  for asked in --help -h; do
    capture "$command" "$asked"
    [ "$code" = 0 ] || fail "$command $asked: exit $code"
    grep -q "^usage: olvenar $command" <<<"$out" || fail "$command $asked: $out"
    [ ! -e "$asked" ] || fail "$command $asked made $asked"
  done
done
[ "$(ls -A out folder | grep -c .)" = 4 ] || fail "help made files: $(ls -A . out folder)"

# Wrong operands.
expect 2 "takes 1 operand" stored
expect 2 "takes 1 operand" wireframe default.json default.json
expect 2 "takes no operands" formula extra
expect 2 "unknown command" bogus
expect 2 "needs -o PNG" render default.json
expect 2 "needs -o PNG" views default.json
expect 2 "needs OBJECT.json or --points" export

# Descriptions the panel would refuse, on every command that reads one.
bad_description() { # FILE CONTENT WHAT
  printf '%s\n' "$2" >"$1"
}
bad_description range.json '{"resolution": 100000000}'
bad_description divisions.json '{"radialDivisions": 1000000}'
bad_description negative.json '{"resolution": -3}'
bad_description radius.json '{"radiusX": 0}'
bad_description primitive.json '{"primitive": 7}'
bad_description mode.json '{"wireFrameMode": 3}'
bad_description infinite.json '{"radiusY": 1e999}'
bad_description misspelt.json '{"radiusx": 3}'
bad_description malformed.json '{"points": [[0, 0, 0]'
bad_description wrongtype.json '{"primitive": "box"}'
for description in "range.json|\"resolution\" is 100000000, outside 1..10" \
                   "divisions.json|\"radialDivisions\" is 1000000, outside 2..25" \
                   "negative.json|\"resolution\" is -3" "radius.json|\"radiusX\" is 0, outside 0.1..10" \
                   "primitive.json|\"primitive\" is 7" "mode.json|\"wireFrameMode\" is 3" "infinite.json|1e999" \
                   "misspelt.json|did you mean \"radiusX\"" "malformed.json|malformed JSON" \
                   "wrongtype.json|must be a 32-bit integer"; do
  file=${description%%|*} what=${description#*|}
  for args in "export $file" "wireframe $file" "stored $file" "scene $file -o out/kept.pov" \
              "render $file -o out/kept.png" "views $file -o out/kept.png" "drag $file --view 0 --point 0 --by 1,1" \
              "panel $file"; do
    # shellcheck disable=SC2086
    expect 2 "$what" $args
  done
done

# Numbers as a user writes them: whole numbers with a decimal point are whole, a boolean is a
# number only for the marker switch; what is refused says what was wanted, and a value outside
# names the values there are.
echo '{"radialDivisions": 6}' >six.json
echo '{"radialDivisions": 6.0, "showControlPoints": true}' >sixpoint.json
echo '{"radialDivisions": 6, "showControlPoints": 1}' >sixone.json
capture stored six.json; six=$out
capture stored sixpoint.json; [ "$code" = 0 ] || fail "6.0 and true: exit $code ($err)"
sixpoint=$out
capture stored sixone.json
[ "$sixpoint" = "$out" ] && [ "$six" != "$out" ] || fail "6.0 and true are not 6 and 1"
printf '{"%s": 1}\n' "$(head -c 1000000 /dev/zero | tr '\0' k)" >longkey.json
for description in '{"radialDivisions": true}|"radialDivisions" must be a 32-bit integer, not true' \
                   '{"radialDivisions": 6.5}|"radialDivisions" must be a 32-bit integer, not 6.5' \
                   '{"radiusX": false}|"radiusX" must be a number' \
                   '{"radiusX": {"a": 1}}|"radiusX" must be a number' \
                   '{"raduisX": 1}|unknown key "raduisX" (did you mean "radiusX"?)' \
                   '{"primitive": 5}|"primitive" is 5, outside 0..4, the values there are 0 Triangle, 1 Smooth Triangle, 2 Sphere, 3 Box, 4 Mesh' \
                   '{"wireFrameMode": 3}|"wireFrameMode" is 3, outside 0..2, the values there are 0 Ultra-Simple, 1 Simple, 2 Complex' \
                   '{"showControlPoints": 2}|"showControlPoints" is 2, outside 0..1, the values there are 0 off, 1 on'; do
  printf '%s\n' "${description%%|*}" >number.json
  expect 2 "number.json: ${description#*|}" stored number.json
done
expect 2 'unknown key "kkkk' stored longkey.json
[ "${#err}" -lt 400 ] || fail "a long unknown key is echoed whole: ${#err} characters"

# Text that is not text: a NUL byte is refused at once, naming its line.
printf '{"points": [[0, 0, 0],\n\0]}' >zerobyte.json
printf '1 2 3\n4 5 6\n7 \0 9\n' >zerobyte.txt
expect 2 "zerobyte.json:2: a NUL byte" export zerobyte.json
expect 2 "zerobyte.txt:3: a NUL byte" export --points zerobyte.txt
if [ -z "$runner" ]; then
  expect 2 "/dev/zero:1: a NUL byte" export --points /dev/zero
  expect 2 "/dev/full:1: a NUL byte" export /dev/full
fi

# A file that cannot be read is a failed read, exit 1, with what and why.
expect 1 "cannot read nofile.json: No such file or directory" export nofile.json
expect 1 "cannot read nofile.txt: No such file or directory" export --points nofile.txt
expect 1 "cannot read folder: Is a directory" stored folder
expect 1 "cannot read folder: Is a directory" export --points folder
echo '{}' >unreadable.json
chmod 000 unreadable.json
if [ ! -r unreadable.json ]; then  # as root every file can be read: no such file to try
  expect 1 "cannot read unreadable.json: Permission denied" stored unreadable.json
fi
if [ -z "$runner" ]; then
  # Run directly: a pipe made after the close would take its place.
  code=0; "$olvenar" stored - <&- >/dev/null 2>"$work/err" || code=$?
  [ "$code" = 1 ] && grep -q 'cannot read standard input: ' "$work/err" || fail "closed stdin: $code $(cat "$work/err")"
fi
expect 2 "stdin: empty" stored - </dev/null

# An object without points gives no picture and no scene.
echo '{"points": []}' >empty.json
for args in "export empty.json" "scene empty.json -o out/kept.pov" "render empty.json -o out/kept.png" \
            "views empty.json -o out/kept.png"; do
  # shellcheck disable=SC2086
  expect 2 "no control points" $args
done

# Option values outside their forms.
expect 2 "--flags wants" export default.json --flags 0x1g
expect 2 "--container wants" scene default.json --container bricks
expect 2 "--width wants" render default.json -o out/kept.png --width 0
expect 2 "--transform wants" views default.json -o out/kept.png --transform 1,2
expect 2 "--view wants" drag default.json --view 4 --point 0 --by 1,1
expect 2 "--start wants" formula --start 2PI
expect 2 "--drag wants" pad --drag 1
expect 2 "--click wants" panel default.json --click 1009
expect 2 "refused" panel default.json --enter 1039=50
expect 2 "wants panel or creation" screenshot window -o out/kept.png

# Targets that are not regular files are refused and stay as they were.
for args in "scene four.json -o folder" "render four.json -o folder" "views four.json -o folder" "pad -o folder" \
            "render four.json -o out/x.png --keep-scene folder"; do
  # shellcheck disable=SC2086
  expect 2 "folder: it is a folder" $args
  [ -z "$(ls -A folder)" ] || fail "$args: the folder changed"
done
if [ -z "$runner" ]; then
  mkfifo folder/fifo
  for args in "scene four.json -o folder/fifo" "views four.json -o folder/fifo" "pad -o folder/fifo"; do
    # shellcheck disable=SC2086
    expect 2 "not a regular file" $args
    [ -p folder/fifo ] && [ "$(ls -A folder)" = fifo ] || fail "$args: the FIFO changed: $(ls -A folder)"
  done
  rm folder/fifo
fi
expect 2 "a picture does not go to standard output" views four.json -o -

# A failed command leaves the file that was there.
expect 2 "no control points" views empty.json -o out/kept.png
[ "$(cat out/kept.png)" = 'the picture that was there' ] || fail "a failed views changed the picture"

# Output that cannot be written: one line, exit 1; a full standard output too.
expect 1 "cannot write" scene four.json -o no-such-folder/scene.pov
expect 1 "cannot write" views four.json -o no-such-folder/views.png
expect 1 "cannot make the folder" demo four.json/demo
expect 2 "four.json is not a folder" demo four.json
if [ -w /dev/full ]; then
  for args in "export four.json" "wireframe four.json" "stored four.json" "scene four.json" "formula" "pad" \
              "info" "drag four.json --view 0 --point 0 --by 1,1" "panel four.json" "help" "--version"; do
    # shellcheck disable=SC2086
    $runner "$olvenar" $args >/dev/full 2>"$work/err"; code=$?
    sed -i '/pixels per world unit\r\?$/d' "$work/err"  # what drag tells of the view, not an error
    [ "$code" = 1 ] || fail "$args into a full standard output: exit $code"
    [ "$(tr -d '\r' <"$work/err" | grep -c .)" = 1 ] && grep -q 'cannot write the standard output' "$work/err" ||
      fail "$args into a full standard output: $(cat "$work/err")"
  done
fi

# Standard input as the description.
capture stored - <default.json
[ "$code" = 0 ] && [ ${#out} = 330 ] || fail "stored - from standard input: $code $out $err"
expect 2 "stdin: unknown key" stored - <misspelt.json

# A plug-in named without a folder is the file in the current folder.
expect 2 "./no-such.so" info no-such.so

# Without real windows, screenshot says so.
if [ -z "$runner" ]; then
  expect 2 "no real windows" screenshot panel -o out/panel.png
fi

echo "bad input on every command: ok"
