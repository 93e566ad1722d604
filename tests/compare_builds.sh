#!/bin/bash
# The three builds must write byte-identical export text, stored forms and wire-frames for the
# same object, and the same preview points and pad drawing for the same formulas.
# Usage: compare_builds.sh BUILD_ROOT   (run with WINEPREFIX set for the win32 build)
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
l64="$root/linux64/bin/olvenar" l32="$root/linux32/bin/olvenar" w32="$root/win32/bin/olvenar.exe"

cat >"$work/coil.json" <<'JSON'
{"points": [[0.1, -3.25, 1e-7], [2.5, 7.125, -0.5], [-4.75, 1.0e3, 3.3333333333333335],
            [1e5, -2.2e-5, 0.0], [-0.0, 5.5, 12.0625], [7, 7, 7]],
 "radiusX": 0.35, "radiusY": 4.75, "radialDivisions": 7, "resolution": 5,
 "crossSectionRotation": 33}
JSON
for p in 0 1 2 3 4; do echo "{\"primitive\": $p}" >"$work/default$p.json"; done
sed 's/"crossSectionRotation": 33/"crossSectionRotation": 33, "primitive": 1/' "$work/coil.json" >"$work/coil1.json"
sed 's/"crossSectionRotation": 33/"crossSectionRotation": 33, "primitive": 4/' "$work/coil.json" >"$work/coil4.json"

failed=0
for object in "$work"/*.json; do
  for command in "export --name Pipe" "stored" "wireframe" "export --flags 1" "export --flags 8"; do
    $l64 $command "$object" >"$work/a" || { echo "linux64 failed: $command $object"; failed=1; continue; }
    $l32 $command "$object" >"$work/b" || { echo "linux32 failed: $command $object"; failed=1; continue; }
    wine "$w32" $command "$object" 2>/dev/null >"$work/c" || { echo "win32 failed: $command $object"; failed=1; continue; }
    if ! cmp -s "$work/a" "$work/b" || ! cmp -s "$work/a" "$work/c"; then
      echo "DIFFERENT: $command $(basename "$object")"; diff "$work/a" "$work/b" | head -5; diff "$work/a" "$work/c" | head -5
      failed=1
    fi
  done
done
# The BSpline Creation dialog's preview points and what its pad draws.
for command in "formula" "formula --start -PI/2 --increment .07 --end 1.5 --x 2,3,0.5,cos --z 1e3,0.01,-7" \
               "pad --start PI/2 --y 3,2,1 --width 201 --height 150 --drag 37,-12 --drag -5,20"; do
  $l64 $command >"$work/a" || { echo "linux64 failed: $command"; failed=1; continue; }
  $l32 $command >"$work/b" || { echo "linux32 failed: $command"; failed=1; continue; }
  wine "$w32" $command 2>/dev/null >"$work/c" || { echo "win32 failed: $command"; failed=1; continue; }
  if ! cmp -s "$work/a" "$work/b" || ! cmp -s "$work/a" "$work/c"; then
    echo "DIFFERENT: $command"; diff "$work/a" "$work/b" | head -5; diff "$work/a" "$work/c" | head -5
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "linux64, linux32 and win32 agree byte for byte"
exit $failed
