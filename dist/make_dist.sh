#!/bin/bash
# Makes the release zip for the host's users from a win32 build's Olvenar.dll:
# OUT_DIR/Olvenar-VERSION-win32.zip holding Olvenar-VERSION/ with the DLL without its symbols,
# INSTALL.txt, LICENSE and SHA256SUMS. The same DLL gives the same zip, byte for byte: one fixed
# time for the files and in the stripped DLL's header, fixed permissions, the entries in one order
# (dist/reproducible_zip.py).
#   make_dist.sh OLVENAR_DLL OUT_DIR
set -euo pipefail
dll=$1 out=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^#define OLVENAR_VERSION_TEXT "\(.*\)"$/\1/p' "$source_dir/Olvenar/resources/resource.h")
[ -n "$version" ] || { echo "make_dist: no version in resource.h" >&2; exit 1; }
name=Olvenar-$version
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

mkdir -p "$stage/$name" "$out"
# 2000-01-01 00:00 UTC, the time that every file of the release carries; strip writes the time
# of its run into the DLL's header unless told one.
release_time=946684800
SOURCE_DATE_EPOCH=$release_time i686-w64-mingw32-strip --strip-all -o "$stage/$name/Olvenar.dll" "$dll"
sed "s/@VERSION@/$version/g" "$source_dir/dist/INSTALL.txt" >"$stage/$name/INSTALL.txt"
cp "$source_dir/LICENSE" "$stage/$name/LICENSE"
(cd "$stage/$name" && sha256sum Olvenar.dll >SHA256SUMS)
python3 "$source_dir/dist/reproducible_zip.py" "$stage" "$name" "$stage/$name-win32.zip" "$release_time"
mv "$stage/$name-win32.zip" "$out/$name-win32.zip"
echo "$out/$name-win32.zip"
