#!/bin/bash
# POV-Ray's time for the same object in each scene container (one thread, antialiasing 0.3):
# a 40-point coil of 7,800 smooth triangles at 320x240 in merge, union and mesh2, then the
# 1,000-point coil of the export benchmark (500,450 smooth triangles), where a merge is hopeless,
# in union and mesh2. Prints each time and the ratios to merge. Then the plug-in's own Mesh
# primitive in the host's merge against the smooth triangles in it, for both coils at 320x240
# (the 1,000-point merge of smooth triangles is stopped after MERGE_LIMIT seconds, 120 unless
# set), with the pixels that differ and the sizes of the scene texts.
# Usage: render_bench.sh OLVENAR
set -uo pipefail
olvenar=$1
command -v povray >/dev/null 2>&1 || { echo "bench-render needs povray (make deps)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# coil COUNT TURN RADIUS BREATH RISE RESOLUTION DIVISIONS RX RY ROTATION [PRIMITIVE]
coil() {
  awk -v n=$1 -v turn=$2 -v r=$3 -v breath=$4 -v rise=$5 -v res=$6 -v d=$7 -v rx=$8 -v ry=$9 -v rot=${10} \
    -v primitive=${11:-1} 'BEGIN {
    printf "{\"points\": ["
    for (i = 0; i < n; ++i) {
      a = turn * i; rr = r + breath * sin(0.013 * i)
      printf "%s[%.17g, %.17g, %.17g]", (i ? ", " : ""), rr * cos(a), rr * sin(a), rise * i
    }
    printf "], \"radiusX\": %s, \"radiusY\": %s, \"radialDivisions\": %d, \"resolution\": %d, ", rx, ry, d, res
    printf "\"crossSectionRotation\": %d, \"primitive\": %d}\n", rot, primitive
  }'
}
coil 40 0.35 6 0 0.6 8 12 1 0.6 0 >"$work/coil40.json"
coil 1000 0.07 30 6 0.25 10 25 1.5 0.75 15 >"$work/coil1000.json"
coil 40 0.35 6 0 0.6 8 12 1 0.6 0 4 >"$work/coil40mesh.json"
coil 1000 0.07 30 6 0.25 10 25 1.5 0.75 15 4 >"$work/coil1000mesh.json"

seconds() {  # seconds NAME OBJECT WIDTH HEIGHT CONTAINER [LIMIT]: the time, or "over LIMIT"
  "$olvenar" scene "$2" --container "$5" -o "$work/$1.pov" || exit 1
  local start end status
  start=$(date +%s.%N)
  timeout "${6:-0}" povray "+I$work/$1.pov" "+O$work/$1.png" "+W$3" "+H$4" -D +A0.3 +WT1 +FN >"$work/$1.log" 2>&1
  status=$?
  end=$(date +%s.%N)
  if [ $status = 124 ]; then echo "over $6"; return; fi
  [ $status = 0 ] || { tail -n 20 "$work/$1.log" >&2; echo "povray failed on $1" >&2; exit 1; }
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }'
}

echo "40-point coil, 7,800 smooth triangles, 320x240, one thread, antialiasing 0.3:"
declare -A time
for container in merge union mesh2; do
  time[$container]=$(seconds "c40$container" "$work/coil40.json" 320 240 $container)
  echo "  $container: ${time[$container]} s"
done
for container in union mesh2; do
  awk -v m="${time[merge]}" -v t="${time[$container]}" -v c=$container \
    'BEGIN { printf "  merge / %s: %.1fx\n", c, m / t }'
done
for container in union mesh2; do
  echo "pixels, merge vs $container: $("${PIXEL_DIFF:-true}" "$work/c40merge.png" "$work/c40$container.png" | sed -n '/^differ\|^largest/p' | tr '\n' ' ')"
done

echo "1,000-point coil, 500,450 smooth triangles (the export benchmark's object):"
for size in "80 60" "320 240"; do
  set -- $size
  for container in union mesh2; do
    echo "  ${1}x$2 $container: $(seconds "c1000$container$1" "$work/coil1000.json" $1 $2 $container) s (parse and render)"
  done
done
echo "  scene text: $(wc -c <"$work/c1000union320.pov") bytes as union, $(wc -c <"$work/c1000mesh2320.pov") bytes as mesh2"

echo "the Mesh primitive in the host's merge against smooth triangles in it, 320x240, one thread:"
limit=${MERGE_LIMIT:-120}
mesh40=$(seconds c40mergemesh "$work/coil40mesh.json" 320 240 merge)
echo "  40-point coil: merge + SmoothTriangle ${time[merge]} s, merge + Mesh $mesh40 s ($(awk -v m="${time[merge]}" -v t="$mesh40" 'BEGIN { printf "%.1f", m / t }')x)"
echo "  40-point coil pixels, SmoothTriangle vs Mesh: $("${PIXEL_DIFF:-true}" "$work/c40merge.png" "$work/c40mergemesh.png" | sed -n '/^size\|^differ\|^largest\|^over2pct/p' | tr '\n' ' ')"
echo "  40-point coil scene text: $(wc -c <"$work/c40merge.pov") bytes with SmoothTriangle, $(wc -c <"$work/c40mergemesh.pov") bytes with Mesh ($(awk -v a="$(wc -c <"$work/c40merge.pov")" -v b="$(wc -c <"$work/c40mergemesh.pov")" 'BEGIN { printf "%.1f", 100 * b / a }') %)"
mesh1000=$(seconds c1000mergemesh "$work/coil1000mesh.json" 320 240 merge)
smooth1000=$(seconds c1000mergesmooth "$work/coil1000.json" 320 240 merge "$limit")
echo "  1,000-point coil: merge + Mesh $mesh1000 s, merge + SmoothTriangle $smooth1000 s"
# A merge stopped early leaves no picture: the union of the same smooth triangles stands in.
against=c1000mergesmooth
[ -s "$work/$against.png" ] && [ "${smooth1000#over}" = "$smooth1000" ] || against=c1000union320
echo "  1,000-point coil pixels, SmoothTriangle ($against) vs Mesh: $("${PIXEL_DIFF:-true}" "$work/$against.png" "$work/c1000mergemesh.png" | sed -n '/^size\|^differ\|^largest\|^over2pct/p' | tr '\n' ' ')"
echo "  1,000-point coil scene text: $(wc -c <"$work/c1000mergesmooth.pov") bytes with SmoothTriangle, $(wc -c <"$work/c1000mergemesh.pov") bytes with Mesh ($(awk -v a="$(wc -c <"$work/c1000mergesmooth.pov")" -v b="$(wc -c <"$work/c1000mergemesh.pov")" 'BEGIN { printf "%.1f", 100 * b / a }') %)"
