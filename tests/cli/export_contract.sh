#!/bin/bash
# olvenar export, wireframe and scene: the exact text, and the answer to bad input.
# Usage: export_contract.sh OLVENAR [RUNNER]
set -uo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"

echo '{}' >"$work/default.json"
run export "$work/default.json" >"$work/text" || fail "export exited $?"
[ "$(wc -l <"$work/text")" -eq 182 ] || fail "export of {} has $(wc -l <"$work/text") lines, want 182"
[ "$(sed -n 1p "$work/text")" = "merge {  // BSpline001" ] || fail "header: $(sed -n 1p "$work/text")"
first='triangle { <14.8675, -0.1823, -1.9873>, <13.5325, 0.9269, -0.9936>, <14.8035, -0.2704, -1.9749>}'
[ "$(sed -n 2p "$work/text")" = "$first" ] || fail "first triangle: $(sed -n 2p "$work/text")"
[ "$(tail -n 1 "$work/text")" = "// object OlvenarObject exported" ] || fail "trailer: $(tail -n 1 "$work/text")"
[ "$(tail -c 1 "$work/text" | od -An -c | tr -d ' ')" = '\n' ] || fail "the text does not end with its line feed"

header=$(run export "$work/default.json" --name Pipe --flags 1 | head -n 1)
[ "$header" = "#declare Pipe = merge {" ] || fail "--flags 1 header: $header"
reference=$(run export "$work/default.json" --flags 0x9)
[ "$reference" = "  object { BSpline001 }" ] || fail "--flags 0x9: $reference"
# --opt=VALUE is --opt VALUE; a switch takes no value.
[ "$(run export "$work/default.json" --name=Pipe --flags=1 | head -n 1)" = "#declare Pipe = merge {" ] ||
  fail "--name=Pipe --flags=1 is not --name Pipe --flags 1"
run export "$work/default.json" --flags= >/dev/null; [ $? -eq 2 ] && grep -q -- '--flags wants' "$work/err" ||
  fail "--flags= (empty): $(cat "$work/err")"
run render "$work/default.json" -o "$work/x.png" --quiet=yes >/dev/null; [ $? -eq 2 ] &&
  grep -q -- '--quiet takes no value' "$work/err" || fail "--quiet=yes: $(cat "$work/err")"

# A name that the text declares or references is a POV-Ray identifier and no reserved word;
# in a plain block's comment any name stands.
long=$(printf 'N%.0s' $(seq 41))
for case in "my tube|1|2" "sphere|8|2" "mesh_camera|1|2" "9lives|1|2" "$long|1|2" "_x|9|2" "Sphere|1|0" \
            "my_tube_2|8|0" "my tube|0|0" "sphere|0|0"; do
  IFS='|' read -r name flags want <<<"$case"
  run export "$work/default.json" --name "$name" --flags "$flags" >"$work/named"; rc=$?
  [ $rc -eq "$want" ] || fail "--name '$name' --flags $flags exited $rc, want $want: $(cat "$work/err")"
  [ "$want" = 0 ] || { [ ! -s "$work/named" ] && grep -q 'cannot name the object in a scene' "$work/err"; } ||
    fail "--name '$name' --flags $flags: $(head -c 80 "$work/named") / $(cat "$work/err")"
done

# Coordinates whose text POV-Ray could not read are refused before anything is written, the
# control point named; --points too. (povray_render.sh has POV-Ray read the largest taken.)
echo '{"points": [[0, 0, 0], [1e300, 2, 3], [4, 5, 6]]}' >"$work/far.json"
run export "$work/far.json" >"$work/farout"; rc=$?
[ $rc -eq 2 ] && [ ! -s "$work/farout" ] && grep -q 'far.json: control point 1 (1e+300, 2, 3)' "$work/err" ||
  fail "a coordinate of 1e300: exit $rc, $(head -c 80 "$work/farout") / $(cat "$work/err")"
run scene "$work/far.json" -o "$work/far.pov" >/dev/null; [ $? -eq 2 ] && [ ! -e "$work/far.pov" ] ||
  fail "scene of a coordinate of 1e300: $(cat "$work/err")"
printf '0 0 0\n1 1 1\n-1e249 0 0\n' | $runner "$olvenar" export --points - >/dev/null 2>"$work/err"; rc=$?
[ $rc -eq 2 ] && grep -q 'stdin: control point 2 (-1e+249, 0, 0)' "$work/err" || fail "--points -1e249: $rc $(cat "$work/err")"
echo '{"points": [[0, 0, 0], [9.99e248, 0, 0], [0, 9.99e248, 0]], "radiusX": 10}' >"$work/edge.json"
run export "$work/edge.json" >/dev/null || fail "the largest coordinate taken is refused: $(cat "$work/err")"

echo '{"primitive": 2}' >"$work/spheres.json"
[ "$(run export "$work/spheres.json" | wc -l)" -eq 19 ] || fail "sphere export is not 19 lines"

run wireframe "$work/default.json" >"$work/frame" || fail "wireframe exited $?"
[ "$(head -n 1 "$work/frame")" = "counts 126 227" ] || fail "wireframe counts: $(head -n 1 "$work/frame")"
[ "$(wc -l <"$work/frame")" -eq $((1 + 126 + 227)) ] || fail "wireframe has $(wc -l <"$work/frame") lines"
grep -q '^v 15 [-0-9.e]* 0$' <(sed -n 2p "$work/frame") || fail "first vector: $(sed -n 2p "$work/frame")"
[ "$(sed -n 20p "$work/frame")" = "e 0 1" ] || fail "first edge: $(sed -n 20p "$work/frame")"
[ "$(grep -c '^v ' "$work/frame")" -eq 126 ] || fail "vector lines"
# Samples that are binary fractions, so that every digit is known: 0, 1/8, 1, 3, 5, 47/8 of 6.
echo '{"points": [[0, 0, 0], [6, 0, 0]], "resolution": 2, "wireFrameMode": 0}' >"$work/curve.json"
run wireframe "$work/curve.json" >"$work/curve" || fail "wireframe of a segment exited $?"
printf 'counts 6 5\nv 0 0 0\nv 0.125 0 0\nv 1 0 0\nv 3 0 0\nv 5 0 0\nv 5.875 0 0\ne 0 1\ne 1 2\ne 2 3\ne 3 4\ne 4 5\n' \
  | cmp -s - "$work/curve" || fail "wireframe of a segment: $(cat "$work/curve")"

run scene "$work/default.json" "$work/spheres.json" >"$work/scene.pov" || fail "scene exited $?"
grep -qx '#version 3.7;' "$work/scene.pov" || fail "scene has no #version line"
[ "$(grep -c '^// object OlvenarObject exported$' "$work/scene.pov")" -eq 2 ] || fail "scene does not hold both objects"
run scene "$work/default.json" >"$work/scene1.pov" || fail "scene exited $?"
run scene "$work/default.json" -o "$work/scene2.pov" >"$work/out" || fail "scene -o exited $?"
[ ! -s "$work/out" ] || fail "scene -o also wrote to stdout"
cmp -s "$work/scene1.pov" "$work/scene2.pov" || fail "scene -o wrote other text than scene to stdout"

# Bad input: one clear line on stderr, exit code 2; a file that cannot be read, exit code 1.
echo '{"primitive": "box"}' >"$work/wrongtype.json"
echo '{"points": [[1, 2, 3]' >"$work/malformed.json"
for command in "export" "wireframe" "scene"; do
  for bad in "$work/missing.json" "$work/wrongtype.json" "$work/malformed.json"; do
    run $command "$bad" >/dev/null; rc=$?
    want=2; [ "$bad" != "$work/missing.json" ] || want=1
    [ $rc -eq $want ] || fail "$command $bad exited $rc, want $want"
    lines=$(tr -d '\r' <"$work/err" | grep -c .)
    [ "$lines" -eq 1 ] || fail "$command $bad wrote $lines lines on stderr: $(cat "$work/err")"
  done
done
for args in "export $work/default.json --flags nine" "export $work/default.json --flags" "export" \
            "wireframe" "scene" "render $work/default.json" "render $work/default.json -o $work/x.png --width 0"; do
  run $args >/dev/null; rc=$?
  [ $rc -eq 2 ] || fail "'$args' exited $rc, want 2"
done
echo "export, wireframe and scene contract: ok"
