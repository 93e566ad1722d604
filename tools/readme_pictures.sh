#!/bin/bash
# The pictures the README shows (its docs/... images), made by the README's own examples: every
# example runs as written (tools/readme_examples.bash), `olvenar screenshot` with the Windows
# build under Wine (run this inside a Wine session with a display), everything else with the
# linux build. Each picture is the one file of its name that an example wrote; OUT then holds
# exactly those pictures, at their paths under docs/.
#   readme_pictures.sh README OLVENAR OLVENAR_EXE WORK OUT
set -uo pipefail
[ $# -eq 5 ] || { echo "usage: readme_pictures.sh README OLVENAR OLVENAR_EXE WORK OUT" >&2; exit 2; }
readme=$1 linux=$(realpath "$2") windows=$(realpath "$3") work=$4 out=$5
# shellcheck source=tools/readme_examples.bash
source "$(dirname "${BASH_SOURCE[0]}")/readme_examples.bash"
fail() { echo "readme_pictures: $*" >&2; exit 1; }

rm -rf "$work" "$out"
mkdir -p "$work" "$out"
work=$(realpath "$work")
olvenar() { if [ "${1:-}" = screenshot ]; then wine "$windows" "$@"; else "$linux" "$@"; fi; }
export linux windows

readme_examples "$readme" "$work"
for example in "$work"/example*.sh; do
    run_example "$example" || fail "$(basename "$example") does not run as written:
$(cat "$example")
$(cat "${example%.sh}.err")"
done

pictures=$(grep -o '](docs/[^)]*\.png)' "$readme" | sed 's|^](docs/||; s|)$||')
[ -n "$pictures" ] || fail "the README shows no pictures"
for picture in $pictures; do
    made=("$work"/example*/"$(basename "$picture")")
    [ -f "${made[0]}" ] || fail "no example in the README writes $(basename "$picture") (shown as docs/$picture)"
    [ ${#made[@]} -eq 1 ] || fail "more than one example writes $(basename "$picture")"
    mkdir -p "$out/$(dirname "$picture")"
    cp "${made[0]}" "$out/$picture"
done
echo "wrote $out: $(paste -sd' ' <<<"$pictures")"
