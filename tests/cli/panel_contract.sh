#!/bin/bash
# olvenar panel: the real property panel in the host's window. Field descriptions, the unchecked
# field exchange, clicks with the host calls (and, where the platform keeps it, the trace) that
# follow, the object as JSON at the end, and the answer to bad input.
# Usage: panel_contract.sh OLVENAR [RUNNER]   (RUNNER: "wine" for the Windows build)
set -uo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"
# The Windows build sends its debug output to the system's debugger, where the host cannot read it.
keeps_trace=yes
[ -n "$runner" ] && keeps_trace=no
# Everything but the final JSON line.
actions() { sed '$d' <<<"$1"; }
json() { tail -n 1 <<<"$1"; }

echo '{}' >"$work/default.json"
echo '{"showControlPoints": 1}' >"$work/markers.json"
echo '{"points": [[0,0,3],[1,2,2],[4,4,-1],[9,6,-6]]}' >"$work/quadratic.json"

out=$(run panel "$work/default.json") || fail "panel without actions exited $?: $(cat "$work/err")"
[ "$(wc -l <<<"$out")" = 1 ] || fail "panel without actions prints the object alone: $out"
grep -q '^{"points": \[\[15, ' <<<"$out" || fail "the object's JSON: $out"
for key in '"radiusX": 2,' '"radiusY": 2,' '"radialDivisions": 6,' '"resolution": 3,' '"crossSectionRotation": 0,' \
           '"wireFrameMode": 2,' '"primitive": 0,' '"showControlPoints": 0}'; do
  grep -qF "$key" <<<"$out" || fail "the object's JSON lacks $key: $out"
done

# Three clicks on the mode button from Complex: one notification each, back at Complex.
out=$(run panel "$work/default.json" --click 1040 --click 1040 --click 1040) || fail "mode clicks exited $?"
[ "$(actions "$out")" = $'notify 12\nnotify 12\nnotify 12' ] || fail "mode clicks: $out"
grep -qF '"wireFrameMode": 2,' <<<"$(json "$out")" || fail "three clicks end at Complex: $out"
out=$(run panel "$work/default.json" --click 1040) || fail "one mode click exited $?"
grep -qF '"wireFrameMode": 0,' <<<"$(json "$out")" || fail "one click from Complex gives Ultra-Simple: $out"

# Field descriptions: the first values, then the row. The check box and the mode label are
# no numeric fields: both answer 0 and write the same fields.
not_a_field='result 0
header 100
style 1
minimum 0
maximum 1
digits 3
extra1 1
extra2.low4 0'
out=$(run panel "$work/default.json" --describe 1049 --describe 1009 --describe 1043 --describe 1042) \
  || fail "describe exited $?"
want="result 1
header 100
style 3
value 3
minimum 1
maximum 10
digits 0
extra1 10
extra2 0
extra3 5
extra4 0
extra5 1
result 1
header 100
style 1
value 2
minimum 0.10000000000000001
maximum 10
digits 2
extra1 1
extra2.low4 0
$not_a_field
$not_a_field
panel.label Complex"
[ "$(actions "$out")" = "$want" ] || fail "describe: got
$(actions "$out")"

# The field exchange as it stands: truncation, ids outside 1009..1049, values no field can hold.
out=$(run panel "$work/default.json" --apply 1039=7.9 --apply 1049=-1.5 --apply 1008=3 --apply 1050=3 \
      --apply 1048=nan --apply 1009=inf --apply 1010=-inf --apply 1041=3e9 --apply 1041=3) || fail "apply exited $?"
[ "$(actions "$out")" = "$(for _ in 1 2 3 4 5 6 7 8 9; do echo 'result 17'; done)" ] || fail "apply results: $out"
for key in '"radiusX": 2,' '"radiusY": 2,' '"radialDivisions": 7,' '"resolution": -1,' '"crossSectionRotation": 0,' \
           '"primitive": 3,'; do
  grep -qF "$key" <<<"$(json "$out")" || fail "after the exchange the object lacks $key: $out"
done
out=$(run panel "$work/default.json" --apply 1041=2 --describe 1041) || fail "describe 1041 exited $?"
grep -qx 'panel.select 2' <<<"$out" || fail "describe 1041 selects the object's primitive: $out"

# The host runs the fields: a value outside the range is refused, in one line on stderr with the
# numbers as written, the later actions still run, and the refusal is the exit code of bad input.
out=$(run panel "$work/default.json" --enter 1009=12 --enter 1009=3.5); code=$?
[ $code -eq 2 ] || fail "a refused entry exited $code, want 2"
[ "$(grep -c . "$work/err")" -eq 1 ] && grep -q '1009=12 refused: 12 is outside 0.1..10, the range of field 1009' "$work/err" ||
  fail "the refusal on stderr: $(cat "$work/err")"
! grep -q 'refused' <<<"$out" || fail "the refusal is not on stdout: $out"
grep -qx 'result 17' <<<"$out" || fail "3.5 is accepted: $out"
grep -qF '"radiusX": 3.5,' <<<"$(json "$out")" || fail "the accepted radius: $out"

# --json: the final object alone, ready for the next command.
out=$(run panel "$work/default.json" --enter 1009=3.5 --click 1060 --json) || fail "--json exited $?"
[ "$(grep -c . <<<"$out")" = 1 ] && grep -qF '"radiusX": 3.5,' <<<"$out" || fail "--json printed: $out"
hex=$(run stored - <<<"$out") || fail "the object of --json is not read back: $(cat "$work/err")"
[ ${#hex} -eq $(( (45 + 6 * 24) * 2 )) ] || fail "the object of --json has not six points: $hex"

# Add Point Linear on the default object, and Extrapolated on a quadratic path.
out=$(run panel "$work/default.json" --click 1060) || fail "add point exited $?"
[ "$(actions "$out")" = 'notify 12' ] || fail "add point notifies once: $out"
grep -qE '\[21\.40576[0-9]*, 19\.71491[0-9]*, 10\]\]' <<<"$(json "$out")" || fail "the linear sixth point: $out"
out=$(run panel "$work/quadratic.json" --click 1061) || fail "extrapolated exited $?"
grep -qF '[9, 6, -6], [16, 8, -13]]' <<<"$(json "$out")" || fail "the extrapolated point: $out"

# Markers off redraws the views, markers on notifies.
out=$(run panel "$work/markers.json" --click 1043 --click 1043) || fail "markers exited $?"
if [ $keeps_trace = yes ]; then
  want=$'trace Points off...\nredraw 12\ntrace Points on....\nnotify 12'
else
  want=$'redraw 12\nnotify 12'
fi
[ "$(actions "$out")" = "$want" ] || fail "markers: $out"
grep -qF '"showControlPoints": 1}' <<<"$(json "$out")" || fail "markers back on: $out"

# The primitive list: no host call.
for entry in 2 4; do
  out=$(run panel "$work/default.json" --select-primitive $entry) || fail "select $entry exited $?"
  [ "$(wc -l <<<"$out")" = 1 ] || fail "a selection makes no host call: $out"
  grep -qF "\"primitive\": $entry," <<<"$out" || fail "the selected primitive $entry: $out"
done

# Bad input: one clear line on stderr, exit code 2.
for bad in "--click 1234" "--click" "--apply 1039" "--apply x=1" "--describe one" "--select-primitive 5" "--select-primitive -1" "--frobnicate 1"; do
  # shellcheck disable=SC2086
  run panel "$work/default.json" $bad >/dev/null; rc=$?
  [ $rc -eq 2 ] || fail "panel $bad exited $rc, want 2"
  [ "$(grep -c . "$work/err")" = 1 ] || fail "panel $bad: want one line on stderr: $(cat "$work/err")"
done
run panel "$work/missing.json" >/dev/null; rc=$?
[ $rc -eq 1 ] || fail "a missing object file exited $rc, want 1 (a failed read)"
run panel >/dev/null; rc=$?
[ $rc -eq 2 ] || fail "panel without an object exited $rc, want 2"
echo "panel contract holds"
