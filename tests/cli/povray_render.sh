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

# olvenar render itself runs POV-Ray where the program can find it (not from inside Wine).
if [ -z "$runner" ]; then
  "$olvenar" render "$work/default0.json" -o "$work/render.png" --width 160 --height 120 >/dev/null 2>"$work/err" \
    || fail "olvenar render: $(cat "$work/err")"
  check_png "$work/render.png"
fi
echo "POV-Ray rendered every scene"
