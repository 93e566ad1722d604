#!/bin/bash
# POV-Ray's time for the same object in each scene container (one thread, antialiasing 0.3):
# a 40-point coil of 7,800 smooth triangles at 320x240 in merge, union and mesh2, then the
# 1,000-point coil of the export benchmark (500,450 smooth triangles), where a merge is hopeless,
# in union and mesh2. Prints each time and the ratios to merge.
# Usage: render_bench.sh OLVENAR
set -uo pipefail
olvenar=$1
command -v povray >/dev/null 2>&1 || { echo "bench-render needs povray (make deps)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# coil COUNT TURN RADIUS BREATH RISE RESOLUTION DIVISIONS RX RY ROTATION
coil() {
  awk -v n=$1 -v turn=$2 -v r=$3 -v breath=$4 -v rise=$5 -v res=$6 -v d=$7 -v rx=$8 -v ry=$9 -v rot=${10} 'BEGIN {
    printf "{\"points\": ["
    for (i = 0; i < n; ++i) {
      a = turn * i; rr = r + breath * sin(0.013 * i)
      printf "%s[%.17g, %.17g, %.17g]", (i ? ", " : ""), rr * cos(a), rr * sin(a), rise * i
    }
    printf "], \"radiusX\": %s, \"radiusY\": %s, \"radialDivisions\": %d, \"resolution\": %d, ", rx, ry, d, res
    printf "\"crossSectionRotation\": %d, \"primitive\": 1}\n", rot
  }'
}
coil 40 0.35 6 0 0.6 8 12 1 0.6 0 >"$work/coil40.json"
coil 1000 0.07 30 6 0.25 10 25 1.5 0.75 15 >"$work/coil1000.json"

seconds() {  # seconds NAME OBJECT WIDTH HEIGHT CONTAINER
  "$olvenar" scene "$2" --container "$5" -o "$work/$1.pov" || exit 1
  local start end
  start=$(date +%s.%N)
  povray "+I$work/$1.pov" "+O$work/$1.png" "+W$3" "+H$4" -D +A0.3 +WT1 +FN >"$work/$1.log" 2>&1 \
    || { tail -n 20 "$work/$1.log"; echo "povray failed on $1" >&2; exit 1; }
  end=$(date +%s.%N)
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
