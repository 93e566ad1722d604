#!/bin/bash
# Usage: formula_pad_contract.sh OLVENAR_EXE RUNNER   (RUNNER: "wine" for the Windows build, else empty)
# The formula and pad commands: the BSpline Creation dialog worked as a user works it, its
# preview points, and the Drawing Pad's axes, line and picture.
set -euo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"
cd "$work"

# The defaults: 31 points of sin R, R = 0, 0.1, ... (a running sum).
capture formula
[ "$code" = 0 ] || fail "formula: exit $code: $err"
[ "$(head -1 <<<"$out")" = "count 31" ] || fail "the defaults give 31 points: $(head -1 <<<"$out")"
[ "$(wc -l <<<"$out")" = 32 ] || fail "count line and 31 points expected, got $(wc -l <<<"$out") lines"
[ "$(sed -n 2p <<<"$out")" = "0 0 0" ] || fail "point 0 is (0, 0, 0): $(sed -n 2p <<<"$out")"
tail -n +2 <<<"$out" | awk '{ r = 0.1 * (NR - 1); d = $1 - sin(r); if (d < 0) d = -d;
    if (d > 1e-12 || $2 != $1 || $3 != $1) { print "point " NR - 1 ": " $0; exit 1 } }' ||
    fail "the points are not (sin R, sin R, sin R)"
read -r x y z < <(sed -n 32p <<<"$out")
awk -v x="$x" 'BEGIN { exit !(x > 0.14105 && x < 0.14115) }' || fail "point 30 is about 0.1411: $x"
# Numbers in their shortest round-trip form: the same text on every build.
grep -qx '0.099833416646828155 0.099833416646828155 0.099833416646828155' <<<"$out" ||
    fail "point 1 is not sin 0.1 in %.17g form: $(sed -n 3p <<<"$out")"

# R is a running sum from the start, to the last bit: with amplitude 0 and slope 1 every
# coordinate is R itself (awk adds in doubles as the dialog does).
capture formula --x 0,1,1 --y 0,1,1 --z 0,1,1 --start -PI/2
[ "$code" = 0 ] || fail "formula --start -PI/2: exit $code: $err"
[ "$(head -1 <<<"$out")" = "count 47" ] || fail "from -PI/2: 47 points: $(head -1 <<<"$out")"
tail -n +2 <<<"$out" | awk '{ r = NR == 1 ? -1.5707963267948966 : r + 0.1;
    if ($1 != r || $2 != r || $3 != r) { print "point " NR - 1 ": " $0; exit 1 } }' ||
    fail "the points are not (R, R, R) with R a running sum"

# count-only ITEM OPTIONS...: the count the dialog shows.
count_of() { capture formula --count-only "$@"; [ "$code" = 0 ] || fail "formula $*: exit $code: $err"; echo "$out"; }
[ "$(count_of --start -PI)" = "count 62" ] || fail "--start -PI gives 62"
[ "$(count_of --start PI)" = "count 0" ] || fail "--start PI gives 0"
[ "$(count_of --start none --end 2)" = "count 62" ] || fail "--end 2 gives 62"
[ "$(count_of --increment abc)" = "count 0" ] || fail "letters only read as 0: count 0"
[ "$(count_of --increment 1e-300)" = "count 0" ] || fail "a count beyond 32 bits is 0"
capture formula --start PI
[ "$out" = "count 0" ] || fail "no points with a count of 0: $out"

# Whatever formula prints, --points reads back: the count of the points that follow, the dialog's
# own count in a comment when it is another (an end before the start makes it negative).
capture formula --end -1
[ "$code" = 0 ] && [ "$out" = "count 0  # the dialog shows -32" ] || fail "formula --end -1: exit $code: $out"
for args in "" "--end -1" "--start PI" "--increment 0.5 --end 3"; do
  # shellcheck disable=SC2086
  $runner "$olvenar" formula $args | $runner "$olvenar" export --points - >/dev/null 2>"$work/err" ||
    ! grep -q -e 'stdin:[0-9]' "$work/err" || fail "formula $args | export --points -: $(cat "$work/err")"
done

capture formula --x 1,1,0,cos --z 2,1,1
[ "$code" = 0 ] || fail "formula --x ... --z ...: exit $code: $err"
[ "$(sed -n 2p <<<"$out")" = "1 0 0" ] || fail "a COS row: point 0 is (1, 0, 0): $(sed -n 2p <<<"$out")"
read -r x y z < <(sed -n 12p <<<"$out")
awk -v x="$x" 'BEGIN { d = x - cos(1); exit !(d < 1e-6 && d > -1e-6) }' ||
    fail "x of point 10 is cos 1: $x"
awk -v z="$z" 'BEGIN { d = z - (2 * sin(1) + 1); exit !(d < 1e-6 && d > -1e-6) }' || fail "z of point 10 is 2 sin 1 + 1: $z"

# The pad at 200 x 200: the axes from the centre (x right, y up, z down), the line through the
# first 28 of the 31 points, from the origin.
capture pad --width 200 --height 200 -o pad.png
[ "$code" = 0 ] || fail "pad: exit $code: $err"
[ "$(sed -n 1,3p <<<"$out")" = $'axis 100 100 198 100\naxis 100 100 100 1\naxis 100 100 100 123' ] ||
    fail "pad axes: $(sed -n 1,3p <<<"$out")"
[ "$(grep -c '^poly ' <<<"$out")" = 28 ] || fail "the line visits the first 28 points: $out"
[ "$(sed -n 4p <<<"$out")" = "poly 100 100" ] || fail "the line starts at the origin: $(sed -n 4p <<<"$out")"
[ "$(od -An -tx1 -N8 pad.png | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "-o writes a PNG"
[ "$(od -An -tu1 -j16 -N8 pad.png | tr -s ' ' | sed 's/^ //')" = "0 0 0 200 0 0 0 200" ] || fail "the picture is 200 x 200"

# A drag of 90 pixels to the right turns the view a quarter about y: the x axis now points at
# the viewer, and the z axis runs to the right.
capture pad --width 200 --height 200 --drag 90,0
[ "$code" = 0 ] || fail "pad --drag: exit $code: $err"
[ "$(sed -n 3p <<<"$out" | awk '{ print ($4 > 150 && $5 >= 95 && $5 <= 105) }')" = 1 ] ||
    fail "after a 90 pixel drag the z axis runs to the right: $(sed -n 3p <<<"$out")"
capture pad --start PI
[ "$code" = 0 ] || fail "pad --start PI: exit $code: $err"
[ "$(wc -l <<<"$out")" = 3 ] || fail "no points: only the three axes: $out"

# Bad input: one line on stderr, exit 2.
bad() {
    capture "$@"
    [ "$code" = 2 ] || fail "$* should be bad input (exit 2), got $code"
    [ -n "$err" ] && [ "$(wc -l <<<"$err")" = 1 ] || fail "$*: one line on stderr expected: $err"
}
bad formula --x 1,2
bad formula --x 1e308,1,1e308 --end 100  # points beyond the doubles: no control points
bad formula --y 1,2,3,tan
bad formula --z 1,,3
bad formula --start 7
bad formula --bogus
bad formula --x
bad pad --width 0
bad pad --height 4097
bad pad --width 12.5
bad pad --drag 3
bad pad --drag 40000,0
bad pad -o
echo "formula/pad contract holds"
