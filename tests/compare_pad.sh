#!/bin/bash
# The Drawing Pad with the BSpline Creation dialog's default preview, painted by the headless
# build and by the Win32 build under Wine: the two pictures must agree pixel for pixel outside
# the "3D" label (each backend writes it in its own font).
# Usage: compare_pad.sh BUILD_ROOT   (run with WINEPREFIX set and an X display for Wine)
set -uo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
l64="$root/linux64/bin/olvenar" w32="$root/win32/bin/olvenar.exe" diff="$root/linux64/bin/olvenar_pixel_diff"

"$l64" pad -o "$work/headless.png" >"$work/headless.txt" || { echo "linux64 pad failed"; exit 1; }
wine "$w32" pad -o "$work/win32.png" 2>/dev/null >"$work/win32.txt" || { echo "win32 pad failed"; exit 1; }
if ! cmp -s "$work/headless.txt" "$work/win32.txt"; then
  echo "DIFFERENT: the pad's axes and line"; diff "$work/headless.txt" "$work/win32.txt" | head -5
  exit 1
fi
# The label's box: its top left corner is 3 pixels in and 20 above the bottom edge of the
# drawing (the client height rounded down to even), so 20 or 21 up from the bottom row.
"$diff" "$work/headless.png" "$work/win32.png" --outside 3,-21,32,21 >"$work/diff.txt"
rc=$?
sed 's/^differ /pad pixels differing outside the "3D" label: /' "$work/diff.txt"
exit $rc
