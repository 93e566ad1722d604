#!/bin/bash
# One scene in each container (merge, union, mesh2) rendered by POV-Ray: the pictures must agree
# pixel for pixel but for a few anti-aliased edge pixels by a few levels.
# Usage: container_render.sh OLVENAR PIXEL_DIFF
set -uo pipefail
source "$(dirname "$0")/prelude.bash"

# A smooth coil, a flat coil and a chain of spheres: both kinds of mesh, and pieces that stay
# outside any mesh.
coil() {  # coil PRIMITIVE PHASE
  echo "{\"points\": $(coil_points 12 "$2"), \"radiusX\": 1.2, \"radiusY\": 0.8, \"radialDivisions\": 8, \"resolution\": 4, \"primitive\": $1}"
}
coil 1 0 >"$work/smooth.json"
coil 0 3.1 >"$work/flat.json"
echo '{"primitive": 2, "radiusX": 0.5, "radiusY": 0.5}' >"$work/spheres.json"
objects=("$work/smooth.json" "$work/flat.json" "$work/spheres.json")

for container in merge union mesh2; do
  "$olvenar" scene "${objects[@]}" --container $container -o "$work/$container.pov" 2>"$work/err" \
    || fail "olvenar scene --container $container: $(cat "$work/err")"
  start=$(date +%s.%N)
  render $container
  end=$(date +%s.%N)
  echo "$container: rendered in $(awk -v a=$start -v b=$end 'BEGIN { printf "%.2f", b - a }') s"
done

# The scene texts: the same header lines, the containers as asked.
[ "$(grep -c '^merge {' "$work/merge.pov")" -eq 3 ] || fail "merge scene does not hold three merge blocks"
[ "$(grep -c '^union {' "$work/union.pov")" -eq 3 ] || fail "union scene does not hold three union blocks"
[ "$(grep -c '^  mesh2 {' "$work/mesh2.pov")" -eq 2 ] || fail "mesh2 scene does not hold two meshes"
grep -q 'triangle {' "$work/mesh2.pov" && fail "mesh2 scene still holds separate triangles"
[ "$(grep -c '^ sphere {' "$work/mesh2.pov")" -eq 17 ] || fail "mesh2 scene lost the spheres"

# At most 0.5 % of the pixels may differ, by at most 16 levels of 255.
for container in union mesh2; do
  compare merge $container
  share=$(share_of "$differ")
  echo "merge vs $container: $differ pixels ($share %) differ, by up to $largest levels"
  awk -v s="$share" 'BEGIN { exit !(s <= 0.5) }' || fail "merge and $container differ in $share % of the pixels"
  [ "$largest" -le 16 ] || fail "merge and $container differ by up to $largest levels"
done
echo "the three containers render the same picture"
