#!/bin/bash
# A second plug-in, Marker (tests/plugins/marker/), through the same command line as Olvenar,
# chosen with OLVENAR_PLUGIN: info, --version, validate, and a stored object's wire-frame,
# export, scene and views.
# Usage: second_plugin_contract.sh OLVENAR [RUNNER]   (the marker plug-in is found beside OLVENAR)
set -uo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"
folder=$(dirname "$olvenar")
if [ -n "$runner" ]; then marker=$folder/Marker.dll; else marker=$folder/libmarker.so; fi

# Without the variable the command line loads the plug-in built beside it.
info=$(run info) || fail "info exited $?"
grep -qx 'typeName: BSpline' <<<"$info" || fail "without OLVENAR_PLUGIN: $info"

# An object's stored form stands for it wherever a description does; digits alone are JSON.
echo '{"points": [[0, 0, 0], [1, 2, 3]], "primitive": 2}' >"$work/two.json"
run stored "$work/two.json" >"$work/two.hex" || fail "stored exited $?"
[ "$(run export "$work/two.hex")" = "$(run export "$work/two.json")" ] || fail "a stored form exports otherwise"
echo 1234 >"$work/number.json"
run export "$work/number.json" >/dev/null; rc=$?
[ $rc -eq 2 ] && grep -q 'must be a JSON object' "$work/err" || fail "digits alone: exit $rc, $(cat "$work/err")"

export OLVENAR_PLUGIN=$marker
info=$(run info) || fail "info of the marker exited $?: $(cat "$work/err")"
for line in 'title: Marker v. M0.1' 'extensions: 1' 'typeName: Marker' 'nameTemplate: Marker%03d'; do
  grep -qx "$line" <<<"$info" || fail "info lacks '$line': $info"
done
version=$(run --version) || fail "--version exited $?"
grep -q '^plug-in: Marker v. M0.1 (' <<<"$version" || fail "--version: $version"

table=$(run validate "$marker") || fail "validate of the marker: exit $?: $table"
grep -qx '8 of 8 checks passed' <<<"$table" || fail "validate of the marker: $table"
grep -qE '^field-values +pass +300 objects over 1 described field:' <<<"$table" || fail "field-values: $table"

# A marker of size 2.5 in its stored form: version 1, then the size as a little-endian double.
form=010000000000000440
echo "$form" >"$work/marker.hex"
stored=$(run stored "$work/marker.hex") || fail "stored exited $?: $(cat "$work/err")"
[ "$stored" = "$form" ] || fail "stored: $stored"

wire=$(run wireframe - <"$work/marker.hex") || fail "wireframe exited $?: $(cat "$work/err")"
[ "$wire" = "$(printf '%s\n' 'counts 6 3' 'v -2.5 0 0' 'v 2.5 0 0' 'v 0 -2.5 0' 'v 0 2.5 0' 'v 0 0 -2.5' \
  'v 0 0 2.5' 'e 0 1' 'e 2 3' 'e 4 5')" ] || fail "wireframe: $wire"

arms=$(printf '%s\n' '  cylinder { <-2.5000, 0, 0>, <2.5000, 0, 0>, 0.2500 }' \
  '  cylinder { <0, -2.5000, 0>, <0, 2.5000, 0>, 0.2500 }' '  cylinder { <0, 0, -2.5000>, <0, 0, 2.5000>, 0.2500 }')
text=$(run export "$work/marker.hex" --name Cross) || fail "export exited $?: $(cat "$work/err")"
[ "$text" = "$(printf 'merge {  // Cross\n%s' "$arms")" ] || fail "export: $text"
text=$(run export "$work/marker.hex" --name Cross --flags 1) || fail "export --flags 1 exited $?"
[ "$(head -n 1 <<<"$text")" = '#declare Cross = merge {' ] || fail "export as a declaration: $text"
text=$(run export "$work/marker.hex" --name Cross --flags 8) || fail "export --flags 8 exited $?"
[ "$text" = '  object { Cross }' ] || fail "export as a reference: $text"

scene=$(run scene "$work/marker.hex") || fail "scene exited $?: $(cat "$work/err")"
grep -qx '#declare OlvenarSceneRadius = 4.330127;' <<<"$scene" || fail "the scene is not fitted to the cross: $scene"
grep -qF "$(printf 'merge {  // Marker001\n%s' "$arms")" <<<"$scene" || fail "the scene lacks the marker: $scene"
[ "$(tail -n 1 <<<"$scene")" = '}' ] || fail "the marker's block is not closed: $scene"

run views "$work/marker.hex" -o "$work/views.png" >/dev/null || fail "views exited $?: $(cat "$work/err")"
[ "$(head -c 8 "$work/views.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "views wrote no PNG"

# A description is of a BSpline object; a form the plug-in refuses is bad input too.
echo '{}' >"$work/default.json"
echo 0100 >"$work/short.hex"
for bad in "$work/default.json" "$work/short.hex"; do
  run export "$bad" >/dev/null; rc=$?
  [ $rc -eq 2 ] || fail "export $bad exited $rc, want 2"
  [ "$(grep -c . "$work/err")" -eq 1 ] || fail "export $bad: $(cat "$work/err")"
done
grep -q '"Marker"' <<<"$(run export "$work/default.json" 2>&1; cat "$work/err")" || fail "the refusal does not name the type"
# What works on a BSpline object's values refuses another type by its name, in one line.
echo '0 0 0' >"$work/points.txt"
for args in "drag $work/marker.hex --view 0 --from 160,120 --by 5,5" \
            "views $work/marker.hex --show-points -o $work/shown.png" "export $work/marker.hex --points $work/points.txt"; do
  # shellcheck disable=SC2086
  run $args >/dev/null; rc=$?
  [ $rc -eq 2 ] || fail "$args exited $rc, want 2"
  [ "$(grep -c . "$work/err")" -eq 1 ] && grep -q 'BSpline object.*"Marker"' "$work/err" || fail "$args: $(cat "$work/err")"
done
OLVENAR_PLUGIN=$work/missing.so run info >/dev/null; [ $? -eq 2 ] || fail "a missing OLVENAR_PLUGIN library"
echo "second plug-in contract: ok"
