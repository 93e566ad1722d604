#!/bin/bash
# --points FILE|- for export, scene and views; --container for scene; and output that cannot be
# written: one clear line and a non-zero exit, never a silent success.
# Usage: points_output_contract.sh OLVENAR [RUNNER]
set -uo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"

# The same points as a description and as a points text give the same export.
echo '{"points": [[0, 0, 0], [4, 1, 2], [3, 5, 4.5], [-2, 4, 6]], "primitive": 1}' >"$work/object.json"
printf 'count 4\n# a comment line\n0 0 0\n4,1,2   # x,y,z\n\n  3 5 4.5\n-2\t4 , 6\n' >"$work/points.txt"
run export "$work/object.json" >"$work/a" || fail "export exited $?"
echo '{"primitive": 1}' >"$work/smooth.json"
run export "$work/smooth.json" --points "$work/points.txt" >"$work/b" || fail "export --points exited $?"
cmp -s "$work/a" "$work/b" || fail "export --points differs from the same points in OBJECT.json"
$runner "$olvenar" export --points - <"$work/points.txt" 2>"$work/err" | tr -d '\r' >"$work/c" || fail "export --points - failed"
echo '{"points": [[0, 0, 0], [4, 1, 2], [3, 5, 4.5], [-2, 4, 6]]}' >"$work/flat.json"
run export "$work/flat.json" >"$work/d" || fail "export exited $?"
cmp -s "$work/c" "$work/d" || fail "export --points - without OBJECT.json is not the default object with those points"
run views --points "$work/points.txt" -o "$work/views.png" >/dev/null || fail "views --points: $(cat "$work/err")"
[ -s "$work/views.png" ] || fail "views --points wrote no picture"
run scene --points "$work/points.txt" --container mesh2 >"$work/scene.pov" || fail "scene --points: $(cat "$work/err")"
grep -q '^  mesh2 {' "$work/scene.pov" || fail "scene --container mesh2 holds no mesh2"
run scene "$work/object.json" --container union >"$work/union.pov" || fail "scene --container union exited $?"
grep -q '^union {  // BSpline001$' "$work/union.pov" || fail "scene --container union has no union block"

# Bad points: the line and what was expected, exit 2.
expect_bad() {  # expect_bad TEXT WORDS...
  local text=$1; shift
  printf "$text" >"$work/bad.txt"
  run export --points "$work/bad.txt" >/dev/null; rc=$?
  [ $rc -eq 2 ] || fail "points '$text' exited $rc, want 2"
  [ "$(grep -c . "$work/err")" -eq 1 ] || fail "points '$text': $(cat "$work/err")"
  for w in "$@"; do grep -q -- "$w" "$work/err" || fail "points '$text': no '$w' in: $(cat "$work/err")"; done
}
expect_bad '1 2 3\n4 5\n' 'bad.txt:2:' 'three numbers'
expect_bad '1 2 3\n4 5 six\n' 'bad.txt:2:'
expect_bad '# only a comment\n' 'no control points'
expect_bad 'count x\n1 2 3\n' 'bad.txt:1:' 'count N'
expect_bad '1 2 3\n4 5 nan\n' 'bad.txt:2:'
run export --points "$work/missing.txt" >/dev/null; [ $? -eq 1 ] || fail "a missing points file does not exit 1"
grep -q 'missing.txt: No such file or directory' "$work/err" || fail "a missing points file: $(cat "$work/err")"
run export "$work/object.json" "$work/flat.json" --points "$work/points.txt" >/dev/null
[ $? -eq 2 ] || fail "--points with two objects does not exit 2"
run scene "$work/object.json" --container bricks >/dev/null; [ $? -eq 2 ] || fail "--container bricks does not exit 2"
[ "$(grep -c . "$work/err")" -eq 1 ] || fail "--container bricks: $(cat "$work/err")"

# Output that cannot be written.
if [ -w /dev/full ]; then
  for args in "export $work/object.json" "scene $work/object.json"; do
    $runner "$olvenar" $args >/dev/full 2>"$work/err"; rc=$?
    [ $rc -ne 0 ] || fail "$args into a full disk reported success"
    [ "$(tr -d '\r' <"$work/err" | grep -c .)" -eq 1 ] || fail "$args into a full disk: $(cat "$work/err")"
  done
  $runner "$olvenar" scene "$work/object.json" -o /dev/full 2>"$work/err"; rc=$?
  [ $rc -ne 0 ] || fail "scene -o /dev/full reported success"
  grep -q '/dev/full' "$work/err" || fail "scene -o /dev/full: $(cat "$work/err")"
fi
# A reader that stops early (far more text than a pipe holds) ends the program quietly.
awk 'BEGIN { for (i = 0; i < 200; ++i) print 6*cos(0.35*i), 6*sin(0.35*i), 0.6*i }' >"$work/long.txt"
echo '{"resolution": 10, "radialDivisions": 25}' >"$work/big.json"
$runner "$olvenar" export "$work/big.json" --points "$work/long.txt" 2>"$work/err" | head -c 100 >/dev/null
[ ! -s "$work/err" ] || fail "export into a closed pipe: $(cat "$work/err")"
$runner "$olvenar" wireframe "$work/big.json" 2>"$work/err" | head -c 100 >/dev/null
[ ! -s "$work/err" ] || fail "wireframe into a closed pipe: $(cat "$work/err")"
# A complete write replaces the file that was there, keeps its permissions and leaves no
# temporary file; "-o -" is standard output.
mkdir "$work/written"
echo 'older text' >"$work/written/scene.pov"
chmod 640 "$work/written/scene.pov"
run scene "$work/object.json" -o "$work/written/scene.pov" >/dev/null || fail "scene -o over a file: $(cat "$work/err")"
[ "$(ls -A "$work/written")" = scene.pov ] || fail "scene -o left: $(ls -A "$work/written")"
[ "$(run scene "$work/object.json" -o -)" = "$(tr -d '\r' <"$work/written/scene.pov")" ] || fail "scene -o - is not the scene"
[ -n "$runner" ] || [ "$(stat -c %a "$work/written/scene.pov")" = 640 ] || fail "the scene's permissions changed"
# A write to a symbolic link keeps the link and replaces the file it points to.
if [ -z "$runner" ]; then
  echo 'older text' >"$work/written/real.pov"
  ln -s real.pov "$work/written/link.pov"
  run scene "$work/object.json" -o "$work/written/link.pov" >/dev/null || fail "scene -o a link: $(cat "$work/err")"
  [ -L "$work/written/link.pov" ] && [ "$(readlink "$work/written/link.pov")" = real.pov ] || fail "the link was replaced"
  cmp -s "$work/written/real.pov" "$work/written/scene.pov" || fail "the file the link points to is not the scene"
fi
# A transform that scales the object to a point is refused as an object without points is.
run views "$work/object.json" -o "$work/point.png" --transform 0,0,0,0,0,0,1,2,3 >/dev/null; rc=$?
[ $rc -eq 2 ] && [ ! -e "$work/point.png" ] && grep -q 'scales the object to a point' "$work/err" ||
  fail "views of an object scaled to a point: exit $rc: $(cat "$work/err")"
run views "$work/object.json" -o "$work/flat.png" --transform=1,1,0,0,0,0,0,0,0 >/dev/null ||
  fail "views of an object flattened on one axis: $(cat "$work/err")"
echo "points import, containers and write errors: ok"
