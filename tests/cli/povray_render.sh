#!/bin/bash
# A complete scene from olvenar scene, parsed and rendered by the real POV-Ray, for each of the
# four primitives and for all of them together.
# Usage: povray_render.sh OLVENAR [RUNNER]
set -uo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"
if ! command -v povray >/dev/null 2>&1; then
  echo "povray not installed: skipped"
  exit 0
fi

# A PNG file that exists, is not empty and begins with the PNG signature.
check_png() {
  [ -s "$1" ] || fail "no picture at $1"
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$1 is not a PNG"
}

render() {  # render NAME OBJECT.json...
  local name=$1; shift
  $runner "$olvenar" scene "$@" -o "$work/$name.pov" 2>"$work/err" || fail "olvenar scene for $name: $(cat "$work/err")"
  povray "+I$work/$name.pov" "+O$work/$name.png" +W160 +H120 -D +A +FN >"$work/$name.log" 2>&1 \
    || { tail -n 20 "$work/$name.log"; fail "povray could not render the $name scene"; }
  if grep -q "Parse Error" "$work/$name.log"; then tail -n 20 "$work/$name.log"; fail "parse error in $name"; fi
  check_png "$work/$name.png"
}

cat >"$work/coil.json" <<'JSON'
{"points": [[0, 0, 0], [4, 1, 2], [3, 5, 4], [-2, 4, 6], [-3, -1, 8], [2, -3, 10]],
 "radiusX": 0.6, "radiusY": 1.1, "radialDivisions": 9, "resolution": 4, "crossSectionRotation": 30}
JSON
objects=()
for p in 0 1 2 3; do
  echo "{\"primitive\": $p}" >"$work/default$p.json"
  sed "s/\"resolution\": 4/\"resolution\": 4, \"primitive\": $p/" "$work/coil.json" >"$work/coil$p.json"
  render "primitive$p" "$work/default$p.json" "$work/coil$p.json"
  objects+=("$work/default$p.json")
done
render all "${objects[@]}" "$work/coil1.json"

# No CSG of one object, which POV-Ray warns of on every render: the command line's own containers
# wrap a lone object (one mesh) in no union, and a Mesh object in the host's merge is two halves.
for p in 0 1 2 3 4; do
  echo "{\"primitive\": $p}" >"$work/lone$p.json"
  for container in merge union mesh2; do
    $runner "$olvenar" scene "$work/lone$p.json" --container $container -o "$work/lone.pov" 2>"$work/err" ||
      fail "scene --container $container of primitive $p: $(cat "$work/err")"
    povray "+I$work/lone.pov" "+O$work/lone.png" +W16 +H12 -D +FN >"$work/lone.log" 2>&1 ||
      fail "POV-Ray could not render primitive $p in a $container: $(tail -n 5 "$work/lone.log")"
    # POV-Ray wraps its messages: a line feed and a blank stand for a blank.
    ! tr '\n' ' ' <"$work/lone.log" | tr -s ' ' | grep -q 'at least 2 objects in csg' || fail "primitive $p in a $container: a CSG of one object"
  done
done

# Control points as far out as the command line takes them: every number POV-Ray reads.
far=()
for p in 0 1 2 3 4; do
  echo "{\"points\": [[-9.99e248, 0, 0], [0, 9.99e248, 0], [9.99e248, 0, -9.99e248], [0, 0, 9.99e248]],
         \"radiusX\": 10, \"radiusY\": 10, \"primitive\": $p}" >"$work/far$p.json"
  far+=("$work/far$p.json")
done
render far "${far[@]}"
$runner "$olvenar" scene "${far[@]}" --container mesh2 -o "$work/far-mesh2.pov" 2>"$work/err" || fail "scene far-mesh2: $(cat "$work/err")"
povray "+I$work/far-mesh2.pov" "+O$work/far-mesh2.png" +W160 +H120 -D +A +FN >"$work/far-mesh2.log" 2>&1 &&
  ! grep -q "Parse Error" "$work/far-mesh2.log" || { tail -n 20 "$work/far-mesh2.log"; fail "POV-Ray could not read far-mesh2"; }

# olvenar render itself runs POV-Ray where the program can find it (not from inside Wine).
if [ -z "$runner" ]; then
  "$olvenar" render "$work/default0.json" -o "$work/render.png" --width 160 --height 120 >/dev/null 2>"$work/err" \
    || fail "olvenar render: $(cat "$work/err")"
  check_png "$work/render.png"
  # Paths with blanks, and a kept scene named without .pov beside an unrelated NAME.pov.
  mkdir "$work/sp ace"
  echo 'not a scene' >"$work/sp ace/other.pov"
  "$olvenar" render "$work/default0.json" -o "$work/sp ace/out.png" --width 32 --height 24 --quiet \
    --keep-scene "$work/sp ace/other" >/dev/null 2>"$work/err" || fail "render into a folder with a blank: $(cat "$work/err")"
  check_png "$work/sp ace/out.png"
  grep -qx '#version 3.7;' "$work/sp ace/other" || fail "--keep-scene other: no scene kept"
  "$olvenar" demo "$work/sp ace/demo" --quiet >/dev/null 2>"$work/err" || fail "demo into a folder with a blank: $(cat "$work/err")"
  check_png "$work/sp ace/demo/render.png"
fi
echo "POV-Ray rendered every scene"
