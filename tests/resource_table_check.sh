#!/bin/bash
# The headless resource table says what windres makes of the same resource script: every
# control of every dialog with its text, id, place, size and style, and the dialogs' styles.
# Skipped (77) where windres is missing.
# Usage: resource_table_check.sh GENERATOR SCRIPT.rc
set -euo pipefail
generator=$1
script=$2
windres=$(command -v i686-w64-mingw32-windres || command -v windres || true)
if [ -z "$windres" ]; then
  echo "no windres: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$windres" -I"$(dirname "$script")" "$script" -O rc > "$work/compiled.rc"
"$generator" "$script" "$work/table.cpp"

# Controls as "text|id|x|y|cx|cy|style" in script order, from both.
grep -E '^  [A-Z]+ ' "$work/compiled.rc" | grep -vE '^  (STYLE|CAPTION|FONT) ' |
  sed -E 's/^  [A-Z]+ //' |
  awk -F', ' '{ if ($1 ~ /^"/) { t=$1; sub(/^"/,"",t); sub(/"$/,"",t); print t"|"$2"|"$3"|"$4"|"$5"|"$6"|"tolower($7) }
               else { print "|"$1"|"$2"|"$3"|"$4"|"$5"|"tolower($6) } }' > "$work/windres.txt"
grep -E '^    \{"[A-Za-z#]+", "' "$work/table.cpp" |
  sed -E 's/^    \{"[^"]*", "(([^"\\]|\\.)*)", /\1|/; s/\},$//' |
  awk -F'[|]' '{ split($2, f, ", "); s=tolower(f[2]); sub(/u$/,"",s); print $1"|"f[1]"|"f[4]"|"f[5]"|"f[6]"|"f[7]"|"s }' > "$work/table.txt"
diff "$work/windres.txt" "$work/table.txt"

# Dialog styles, in order.
grep -E '^STYLE ' "$work/compiled.rc" | awk '{print tolower($2)}' > "$work/windres_styles.txt"
grep -E '^    \{[0-9]+, 0x' "$work/table.cpp" | awk -F', ' '{s=tolower($2); sub(/u$/,"",s); print s}' > "$work/table_styles.txt"
diff "$work/windres_styles.txt" "$work/table_styles.txt"

# Every control was compared.
test "$(wc -l < "$work/table.txt")" -gt 0
echo "resource table agrees with windres: $(wc -l < "$work/table.txt") controls"

# A damaged script is refused with a message, never read for ever.
printf 'STRINGTABLE DISCARDABLE\n' > "$work/damaged.rc"
if timeout 10 "$generator" "$work/damaged.rc" "$work/damaged.cpp" 2> "$work/damaged.err"; then
  echo "a string table without BEGIN was accepted"; exit 1
fi
grep -q "expected BEGIN" "$work/damaged.err" || { echo "no clear message: $(cat "$work/damaged.err")"; exit 1; }
