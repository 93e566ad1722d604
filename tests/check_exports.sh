#!/bin/bash
# Usage: check_exports.sh elf|win32 LIBRARY TOOL
# Passes when the library's export table holds exactly GetDLLInfo and GetInterfaceFunctions.
set -euo pipefail
kind=$1 lib=$2 tool=$3
if [ "$kind" = elf ]; then
  names=$("$tool" -D --defined-only "$lib" | awk 'NF == 3 { print $3 }' | sort)
else
  # The export table of a PE file: the name column of the "[Ordinal/Name Pointer] Table".
  names=$("$tool" -p "$lib" | awk '/\[Ordinal\/Name Pointer\] Table/ { t = 1; next } t && NF == 0 { t = 0 } t { print $NF }' | sort)
fi
expected=$(printf '%s\n' GetDLLInfo GetInterfaceFunctions)
if [ "$names" != "$expected" ]; then
  echo "unexpected export table of $lib:"; echo "$names"; exit 1
fi
echo "exports of $lib: $(echo $names)"
