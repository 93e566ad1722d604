#!/bin/bash
# olvenar validate: a table of every check; exit 0 only when all passed. A plug-in that crashes
# is reported check by check, a missing file fails, and the build's own plug-in passes.
# Usage: validate_contract.sh OLVENAR [RUNNER [SECTION]]   (the plug-ins are found beside OLVENAR)
# SECTION (own, crashing, not-plugin or usage) runs one part; without it, all of them.
set -uo pipefail
olvenar=$1 runner=${2:-} section=${3:-}
want() { [ -z "$section" ] || [ "$section" = "$1" ]; }
folder=$(dirname "$olvenar")
fail() { echo "FAIL: $*"; exit 1; }
run() { $runner "$olvenar" "$@" 2>/dev/null | tr -d '\r'; return "${PIPESTATUS[0]}"; }
if [ -n "$runner" ]; then own=$folder/Olvenar.dll crashing=$folder/olvenar_crashing_plugin.dll
else own=$folder/libolvenar.so crashing=$folder/libolvenar_crashing_plugin.so; fi
checks="exports handshake objects store-load damaged-forms field-values unknown-ids panel"

if want own; then
table=$(run validate "$own") || fail "the build's own plug-in: exit $?: $table"
for check in $checks; do
  grep -qE "^$check +pass " <<<"$table" || fail "no passed row for $check: $table"
done
grep -qE '^panel +pass .* 5 numeric fields described and set, [1-9][0-9]* controls clicked, 5 list entries picked' <<<"$table" ||
  fail "the panel was not worked in a host window: $table"
fi

if want crashing; then
table=$(run validate "$crashing"); status=$?
[ "$status" = 1 ] || fail "a crashing plug-in: exit $status, want 1"
grep -qE '^exports +pass ' <<<"$table" || fail "the crashing plug-in's exports: $table"
grep -qE '^handshake +CRASH ' <<<"$table" || fail "the crash in GetDLLInfo is not reported: $table"
grep -qx '1 of 8 checks passed' <<<"$table" || fail "the summary of the crashing plug-in: $table"
fi

if want not-plugin; then
# What is not a plug-in of this kind (a missing file, a folder, a JSON file, on Linux a program)
# is bad input: one line, exit 2, no table. (The Windows olvenar.exe carries the plug-in's
# exports, so it is not an example there.)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
echo '{}' >"$scratch/object.json"
program=$olvenar
[ -z "$runner" ] || program=$scratch/object.json
for notPlugin in "$folder/no-such-plugin" "$program" "$folder" "$scratch/object.json"; do
  table=$($runner "$olvenar" validate "$notPlugin" 2>"$scratch/err" | tr -d '\r'); status=$?
  [ "$status" = 2 ] || fail "$notPlugin: exit $status, want 2"
  [ -z "$table" ] || fail "$notPlugin printed a table: $table"
  [ "$(grep -c . "$scratch/err")" = 1 ] || fail "$notPlugin: $(cat "$scratch/err")"
done
fi

if want usage; then
run validate >/dev/null; [ $? = 2 ] || fail "validate without a plug-in must exit 2"
fi
echo "validate contract: ok"
