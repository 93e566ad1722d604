#!/bin/bash
# Usage: drag_contract.sh OLVENAR_EXE RUNNER   (RUNNER: "wine" for the Windows build, else empty)
# The drag command: a drag in one of the host's views moves the control point under the mouse in
# the plane of that view, by the pixel step divided by the view's pixels per world unit; right in
# the y-z view decreases y, up increases the vertical coordinate.
set -euo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"
cd "$work"
echo '{}' > default.json

# The points of {"points": [[x, y, z], ...], ...}, one "x y z" line each.
points() { sed -e 's/^{"points": \[\[//' -e 's/\]\], "radiusX".*$//' -e 's/\], \[/\n/g' -e 's/,//g' <<<"$1"; }

# Pixels per world unit of the view, as drag reports it on stderr.
scale_of() { sed -n 's/.*view [0-9] shows \([0-9.e+-]*\) pixels per world unit.*/\1/p' <<<"$1"; }

capture drag default.json --view 0 --from 0,0 --to 0,0
[ "$code" = 0 ] || fail "a drag over no point should succeed, got exit $code: $err"
grep -q "over no control point" <<<"$err" || fail "a press over no point should say so: $err"
base=$(points "$out")
[ "$(wc -l <<<"$base")" = 5 ] || fail "the default object has 5 points: $out"

# check VIEW DX DY AXIS SIGN: only point 0 moves, along AXIS (1 x, 2 y, 3 z) by SIGN * step / scale.
check() {
    local view=$1 dx=$2 dy=$3 axis=$4 sign=$5
    capture drag default.json --view "$view" --point 0 --by "$dx,$dy"
    [ "$code" = 0 ] || fail "view $view --by $dx,$dy: exit $code: $err"
    local scale moved
    scale=$(scale_of "$err")
    [ -n "$scale" ] || fail "view $view: no scale reported: $err"
    moved=$(points "$out")
    [ "$(tail -n +2 <<<"$moved")" = "$(tail -n +2 <<<"$base")" ] || fail "view $view --by $dx,$dy moved other points"
    paste -d ' ' <(head -1 <<<"$base") <(head -1 <<<"$moved") | awk -v axis="$axis" -v sign="$sign" \
        -v step="$(( dx != 0 ? dx : dy ))" -v scale="$scale" '{
            for (k = 1; k <= 3; ++k) {
                want = $k + (k == axis ? sign * (step < 0 ? -step : step) / scale : 0)
                got = $(k + 3)
                d = got - want; if (d < 0) d = -d
                if (d > 1e-9 * (1 + (want < 0 ? -want : want))) { print "component " k ": " got " instead of " want; exit 1 }
            }
        }' || fail "view $view --by $dx,$dy: point 0 moved wrongly"
}

check 0 10 0 1 +1    # right in x-y: +x
check 1 10 0 1 +1    # right in x-z: +x
check 2 10 0 2 -1    # right in y-z: -y (y runs to the left)
check 0 0 -10 2 +1   # up in x-y: +y
check 1 0 -10 3 +1   # up in x-z: +z
check 2 0 -10 3 +1   # up in y-z: +z

# The whole object comes out, as panel --json prints it, for the next command to read; what
# drag tells on stderr is its own.
echo '{"points": [[0,0,0],[4,1,2],[3,5,4.5],[-2,4,6]], "radiusX": 3, "primitive": 2, "resolution": 5}' >object.json
capture drag object.json --view 0 --point 1 --by 0,0
[ "$code" = 0 ] || fail "a drag of the object: exit $code: $err"
[ "$out" = "$(run panel object.json --json)" ] || fail "drag does not print the object as panel --json does: $out"
! grep -v '^olvenar drag: ' <<<"$err" || fail "stderr lines of drag not marked as its own: $err"
[ "$($runner "$olvenar" drag object.json --view 0 --point 1 --by 0,0 2>/dev/null | $runner "$olvenar" stored - | tr -d '\r')" = \
  "$(run stored object.json)" ] || fail "drag | stored - is not the object"

capture drag default.json --view 7 --point 0 --by 1,1
[ "$code" = 2 ] || fail "--view 7 should be bad input (exit 2), got $code"
capture drag default.json --view 0 --point 0
[ "$code" = 2 ] || fail "a drag without an end should be bad input (exit 2), got $code"
capture drag missing.json --view 0 --point 0 --by 1,1
[ "$code" = 1 ] && grep -q 'missing.json: No such file or directory' <<<"$err" ||
  fail "a missing object file is a failed read (exit 1), got $code: $err"
echo "drag contract holds"
