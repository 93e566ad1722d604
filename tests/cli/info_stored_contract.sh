#!/bin/bash
# olvenar info and olvenar stored, and the answer to bad input.
# Usage: info_stored_contract.sh OLVENAR [RUNNER]
set -uo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"

info=$(run info) || fail "info exited $?"
grep -qx 'title: Olvenar v. B1.0.4' <<<"$info" || fail "info title: $info"
grep -q 'kind 1 version 106: GetInterfaceFunctions 0' <<<"$info" || fail "info kind 1"
grep -q 'kind 2 version 201: GetInterfaceFunctions 0' <<<"$info" || fail "info kind 2"
for line in 'typeName: BSpline' 'nameTemplate: BSpline%03d' 'typeFlags: 543' 'bitmapId: 130'; do
  grep -qx "$line" <<<"$info" || fail "info lacks '$line'"
done

echo '{}' >"$work/default.json"
hex=$(run stored "$work/default.json") || fail "stored exited $?"
[ ${#hex} -eq 330 ] || fail "default stored form is ${#hex} hex digits, want 330"
# version 1, five points, x of point 0 = 15.0; the tail: 2.0, 2.0, 6, 0, 2, 0, 0, 3.
[ "${hex:0:10}" = 0105000000 ] || fail "stored form head ${hex:0:10}"
[ "${hex:10:16}" = 0000000000002e40 ] || fail "x of point 0 ${hex:10:16}"
[ "${hex: -80}" = 00000000000000400000000000000040060000000000000002000000000000000000000003000000 ] \
  || fail "stored form tail ${hex: -80}"

echo '{"points": [[0,0,0],[1,1,1]], "radialDivisions": 9, "showControlPoints": true}' >"$work/two.json"
hex=$(run stored "$work/two.json") || fail "stored two points exited $?"
[ ${#hex} -eq $(( (45 + 48) * 2 )) ] || fail "two-point stored form is ${#hex} hex digits"

# Bad input: one clear line on stderr, exit code 2.
echo '{"radiusX": "wide"}' >"$work/wrongtype.json"
echo '{"points": [[1, 2]]}' >"$work/shortpoint.json"
echo '{"points": ' >"$work/malformed.json"
echo '[1, 2, 3]' >"$work/notobject.json"
for bad in "$work/missing.json" "$work/wrongtype.json" "$work/shortpoint.json" "$work/malformed.json" "$work/notobject.json"; do
  run stored "$bad" >/dev/null; rc=$?
  want=2; [ "$bad" != "$work/missing.json" ] || want=1  # a failed read
  [ $rc -eq $want ] || fail "stored $bad exited $rc, want $want"
  lines=$(tr -d '\r' <"$work/err" | grep -c .)
  [ "$lines" -eq 1 ] || fail "stored $bad wrote $lines lines on stderr: $(cat "$work/err")"
done
run info "$work/missing.so" >/dev/null; [ $? -eq 2 ] || fail "info of a missing plug-in"
run info "$work/default.json" >/dev/null; [ $? -eq 2 ] || fail "info of a file that is no plug-in"
# --version: the command line's and the plug-in's.
version=$(run --version) || fail "--version exited $?"
grep -qx 'olvenar [0-9]*\.[0-9]*\.[0-9]*' <<<"$(head -n 1 <<<"$version")" || fail "--version: $version"
grep -q '^plug-in: Olvenar v. B1.0.4 (' <<<"$version" || fail "--version has no plug-in: $version"
for asked in -V version; do
  [ "$(run "$asked")" = "$version" ] || fail "$asked is not --version: $(cat "$work/err")"
done

# A plug-in named without a folder is the file in the current folder.
plugin=$(sed -n 's/^plugin: //p' <<<"$info" | tr -d '\r')
plugin=${plugin##*[/\\]}
mkdir "$work/here"
cp "$(dirname "$olvenar")/$plugin" "$work/here/copy-$plugin"
copied=$(cd "$work/here" && run info "copy-$plugin") || fail "info of a plug-in in the current folder: $(cat "$work/err")"
grep -qx 'title: Olvenar v. B1.0.4' <<<"$copied" || fail "info of the copy: $copied"
echo "info and stored contract: ok"
