#!/bin/bash
# The same coil as Mesh and as SmoothTriangle, each in the host's own container (merge), rendered
# by POV-Ray: the pictures must agree but for at most 0.5 % of the pixels differing by more than
# 2 %, and the Mesh text must be the smaller.
# Usage: mesh_render.sh OLVENAR PIXEL_DIFF
set -uo pipefail
source "$(dirname "$0")/prelude.bash"

coil() {  # coil PRIMITIVE
  echo "{\"points\": $(coil_points 10 0), \"radiusX\": 1.2, \"radiusY\": 0.8, \"radialDivisions\": 8, \"resolution\": 3, \"crossSectionRotation\": 10, \"primitive\": $1}"
}
coil 1 >"$work/smooth.json"
coil 4 >"$work/mesh.json"

for kind in smooth mesh; do
  "$olvenar" scene "$work/$kind.json" -o "$work/$kind.pov" 2>"$work/err" || fail "olvenar scene $kind: $(cat "$work/err")"
  render $kind
done
grep -q '^merge {  // BSpline001$' "$work/mesh.pov" || fail "the Mesh object is not in a merge"
! tr '\n' ' ' <"$work/mesh.log" | tr -s ' ' | grep -q 'at least 2 objects in csg' || fail "the Mesh is a CSG of one object"
[ "$(grep -c '^ mesh2 {$' "$work/mesh.pov")" -eq 2 ] || fail "the Mesh scene does not hold the two halves of a mesh2"
grep -q 'triangle {' "$work/mesh.pov" && fail "the Mesh scene holds separate triangles"

compare smooth mesh
share=$(share_of "$over")
echo "Mesh vs SmoothTriangle in a merge: $over pixels ($share %) differ by more than 2 %"
awk -v s="$share" 'BEGIN { exit !(s <= 0.5) }' || fail "Mesh and SmoothTriangle differ in $share % of the pixels"
[ "$(wc -c <"$work/mesh.pov")" -lt "$(wc -c <"$work/smooth.pov")" ] || fail "the Mesh scene is not the smaller"
echo "Mesh renders the smooth triangles' picture"
