#!/bin/bash
# The release zip (dist/make_dist.sh) as a user gets it: made twice from the same DLL it is the
# same bytes; it holds the guide, the licence, the sums and a DLL without symbols whose sum
# matches; that DLL exports exactly the two functions, loads in the host under Wine, and its
# version resource says the version the plug-in reports.
# Usage: dist_check.sh OLVENAR_DLL OLVENAR_EXE OBJDUMP   (run with Wine ready)
set -uo pipefail
dll=$1 olvenar=$2 objdump=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

zip=$(bash "$here/../dist/make_dist.sh" "$dll" "$work/one") || fail "make_dist.sh failed"
bash "$here/../dist/make_dist.sh" "$dll" "$work/two" >/dev/null || fail "make_dist.sh failed the second time"
name=$(basename "$zip")
cmp "$work/one/$name" "$work/two/$name" || fail "two zips of the same DLL differ"
[[ $name =~ ^Olvenar-(.+)-win32\.zip$ ]] || fail "the zip's name: $name"
version=${BASH_REMATCH[1]} folder=Olvenar-${BASH_REMATCH[1]}

python3 -m zipfile -l "$zip" | awk 'NR > 1 { print $1 }' >"$work/list"
printf '%s\n' "$folder/INSTALL.txt" "$folder/LICENSE" "$folder/Olvenar.dll" "$folder/SHA256SUMS" | diff - "$work/list" ||
  fail "the zip's entries"
python3 -m zipfile -e "$zip" "$work/x" || fail "the zip does not unpack"
cd "$work/x/$folder" || fail "no folder $folder in the zip"
sha256sum --quiet -c SHA256SUMS || fail "SHA256SUMS does not match the DLL"
grep -qF "Olvenar $version" INSTALL.txt && ! grep -q '@' INSTALL.txt || fail "INSTALL.txt does not name the version"
grep -q '^MIT License' LICENSE || fail "LICENSE"

bash "$here/check_exports.sh" win32 Olvenar.dll "$objdump" >/dev/null || fail "exports: $(bash "$here/check_exports.sh" win32 Olvenar.dll "$objdump")"
"$objdump" -h Olvenar.dll | grep '\.debug' >/dev/null && fail "the DLL keeps its debugging sections"
"$objdump" -t Olvenar.dll | grep '^\[' >/dev/null && fail "the DLL keeps its symbol table"
# The time in the header is the release's, not the time of the run (two runs a second apart
# would differ).
stamp=$("$objdump" -p Olvenar.dll | grep '^Time/Date')
grep -qE '^Time/Date[[:space:]]+Sat Jan  1 00:00:00 2000$' <<<"$stamp" || fail "the DLL's header time: $stamp"
python3 -m zipfile -l "$zip" | awk 'NR > 1 && $2 " " $3 != "2000-01-01 00:00:00" { exit 1 }' ||
  fail "the zip's entries do not carry the release's time"

info=$(bash "$here/wine_run.sh" "$olvenar" info Olvenar.dll 2>/dev/null | tr -d '\r') || fail "olvenar info: $info"
grep -qx 'GetDLLInfo: 1' <<<"$info" || fail "GetDLLInfo: $info"
grep -qx "title: Olvenar v. $version" <<<"$info" || fail "the version the plug-in reports is not $version: $info"

# The version resource: the fixed part's numbers and the FileVersion text.
resource=$(python3 - Olvenar.dll <<'PY'
import re, struct, sys
data = open(sys.argv[1], "rb").read()
fixed = data.find(struct.pack("<I", 0xFEEF04BD))
if fixed < 0:
    sys.exit("no version resource")
ms, ls = struct.unpack_from("<II", data, fixed + 8)
key = "FileVersion\0".encode("utf-16-le")
at = data.find(key)
if at < 0:
    sys.exit("no FileVersion text")
at += len(key)
at += (-at) % 4  # the value starts on a 32-bit boundary
text = data[at:data.find(b"\0\0", at) + 1].decode("utf-16-le").rstrip("\0")
print("%d.%d.%d.%d %s" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF, text))
PY
) || fail "the DLL's version resource: $resource"
numbers=$(sed -E 's/^[^0-9]*//' <<<"$version")
[ "$resource" = "$numbers.0 $version" ] || fail "the version resource says \"$resource\", the plug-in $version"
echo "dist: $name, version $version, the same bytes twice"
