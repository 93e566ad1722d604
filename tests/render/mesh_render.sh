#!/bin/bash
# The same coil as Mesh and as SmoothTriangle, each in the host's own container (merge), rendered
# by POV-Ray: the pictures must agree but for at most 0.5 % of the pixels differing by more than
# 2 %, and the Mesh text must be the smaller.
# Usage: mesh_render.sh OLVENAR PIXEL_DIFF
set -uo pipefail
olvenar=$1 diff=$2
if ! command -v povray >/dev/null 2>&1; then
  echo "povray not installed: skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

coil() {  # coil PRIMITIVE
  local points="" i
  for i in $(seq 0 9); do
    points+="$( [ $i -gt 0 ] && echo ,)[$(awk -v i=$i 'BEGIN { printf "%.6f, %.6f, %.6f", 5*cos(0.7*i), 5*sin(0.7*i), 0.8*i }')]"
  done
  echo "{\"points\": [$points], \"radiusX\": 1.2, \"radiusY\": 0.8, \"radialDivisions\": 8, \"resolution\": 3, \"crossSectionRotation\": 10, \"primitive\": $1}"
}
coil 1 >"$work/smooth.json"
coil 4 >"$work/mesh.json"

for kind in smooth mesh; do
  "$olvenar" scene "$work/$kind.json" -o "$work/$kind.pov" 2>"$work/err" || fail "olvenar scene $kind: $(cat "$work/err")"
  povray "+I$work/$kind.pov" "+O$work/$kind.png" +W160 +H120 -D +A0.3 +WT1 +FN >"$work/$kind.log" 2>&1 \
    || { tail -n 20 "$work/$kind.log"; fail "povray could not render the $kind scene"; }
  grep -q "Parse Error" "$work/$kind.log" && { tail -n 20 "$work/$kind.log"; fail "parse error in $kind"; }
  [ -s "$work/$kind.png" ] || fail "no picture for $kind"
done
grep -q '^merge {  // BSpline001$' "$work/mesh.pov" || fail "the Mesh object is not in a merge"
[ "$(grep -c '^ mesh2 {$' "$work/mesh.pov")" -eq 1 ] || fail "the Mesh scene does not hold one mesh2"
grep -q 'triangle {' "$work/mesh.pov" && fail "the Mesh scene holds separate triangles"

result=$("$diff" "$work/smooth.png" "$work/mesh.png")
[ $? -le 1 ] || fail "pixel comparison failed"
size=$(echo "$result" | sed -n 's/^size \([0-9]*\)x\([0-9]*\)$/\1 \2/p')
over=$(echo "$result" | sed -n 's/^over2pct //p')
[ -n "$size" ] && [ -n "$over" ] || fail "pixel comparison: $result"
share=$(echo "$size" | awk -v d="$over" '{ printf "%.3f", 100 * d / ($1 * $2) }')
echo "Mesh vs SmoothTriangle in a merge: $over pixels ($share %) differ by more than 2 %"
awk -v s="$share" 'BEGIN { exit !(s <= 0.5) }' || fail "Mesh and SmoothTriangle differ in $share % of the pixels"
[ "$(wc -c <"$work/mesh.pov")" -lt "$(wc -c <"$work/smooth.pov")" ] || fail "the Mesh scene is not the smaller"
echo "Mesh renders the smooth triangles' picture"
