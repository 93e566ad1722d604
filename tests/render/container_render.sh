#!/bin/bash
# One scene in each container (merge, union, mesh2) rendered by POV-Ray: the pictures must agree
# pixel for pixel but for a few anti-aliased edge pixels by a few levels.
# Usage: container_render.sh OLVENAR PIXEL_DIFF
set -uo pipefail
olvenar=$1 diff=$2
if ! command -v povray >/dev/null 2>&1; then
  echo "povray not installed: skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A smooth coil, a flat coil and a chain of spheres: both kinds of mesh, and pieces that stay
# outside any mesh.
coil() {  # coil PRIMITIVE PHASE
  local points="" i
  for i in $(seq 0 11); do
    points+="$( [ $i -gt 0 ] && echo ,)[$(awk -v i=$i -v p=$2 'BEGIN { printf "%.6f, %.6f, %.6f", 5*cos(0.7*i+p), 5*sin(0.7*i+p), 0.8*i }')]"
  done
  echo "{\"points\": [$points], \"radiusX\": 1.2, \"radiusY\": 0.8, \"radialDivisions\": 8, \"resolution\": 4, \"primitive\": $1}"
}
coil 1 0 >"$work/smooth.json"
coil 0 3.1 >"$work/flat.json"
echo '{"primitive": 2, "radiusX": 0.5, "radiusY": 0.5}' >"$work/spheres.json"
objects=("$work/smooth.json" "$work/flat.json" "$work/spheres.json")

for container in merge union mesh2; do
  "$olvenar" scene "${objects[@]}" --container $container -o "$work/$container.pov" 2>"$work/err" \
    || fail "olvenar scene --container $container: $(cat "$work/err")"
  start=$(date +%s.%N)
  povray "+I$work/$container.pov" "+O$work/$container.png" +W160 +H120 -D +A0.3 +WT1 +FN >"$work/$container.log" 2>&1 \
    || { tail -n 20 "$work/$container.log"; fail "povray could not render the $container scene"; }
  end=$(date +%s.%N)
  grep -q "Parse Error" "$work/$container.log" && { tail -n 20 "$work/$container.log"; fail "parse error in $container"; }
  [ -s "$work/$container.png" ] || fail "no picture for $container"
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
  result=$("$diff" "$work/merge.png" "$work/$container.png")
  [ $? -le 1 ] || fail "pixel comparison failed"
  size=$(echo "$result" | sed -n 's/^size \([0-9]*\)x\([0-9]*\)$/\1 \2/p')
  differ=$(echo "$result" | sed -n 's/^differ //p')
  largest=$(echo "$result" | sed -n 's/^largest //p')
  [ -n "$size" ] && [ -n "$differ" ] && [ -n "$largest" ] || fail "pixel comparison: $result"
  share=$(echo "$size" | awk -v d="$differ" '{ printf "%.3f", 100 * d / ($1 * $2) }')
  echo "merge vs $container: $differ pixels ($share %) differ, by up to $largest levels"
  awk -v s="$share" 'BEGIN { exit !(s <= 0.5) }' || fail "merge and $container differ in $share % of the pixels"
  [ "$largest" -le 16 ] || fail "merge and $container differ by up to $largest levels"
done
echo "the three containers render the same picture"
