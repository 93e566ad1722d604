#!/bin/bash
# Line coverage of the plug-in's own code (Olvenar/*.cpp and the framework's MFC*.cpp) reached
# by the committed seeds of every fuzz target: each target of a coverage build runs once over
# its seed folder, the profiles are merged and llvm-cov prints one row per file.
#   coverage_report.sh BUILD_DIR
set -eu
build=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$build/coverage-work
rm -rf "$work"
mkdir -p "$work"

# The profile tools of the compiler that made the build.
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
major=$("${compiler:-clang++}" -dumpversion | cut -d. -f1)
tool() { command -v "$1-$major" || command -v "$1" || { echo "no $1 for clang $major (make deps)" >&2; exit 2; }; }
profdata=$(tool llvm-profdata)
cov=$(tool llvm-cov)

programs=()
while read -r name program seeds dict; do
  [ -n "$name" ] || continue
  : "$dict"
  # Every seed once, nothing new generated; a library the target loads (%m) writes its own profile.
  LLVM_PROFILE_FILE=$work/$name-%m.profraw "$program" -runs=0 "$seeds" >"$work/$name.log" 2>&1 || {
    echo "$name failed on its seeds; see $work/$name.log" >&2
    exit 1
  }
  programs+=("$program")
done <"$build/fuzz_targets.txt"

"$profdata" merge -sparse "$work"/*.profraw -o "$work/merged.profdata"
objects=()
for program in "${programs[@]:1}" "$build/bin/libolvenar.so"; do objects+=(-object "$program"); done
sources=("$source_dir"/Olvenar/*.cpp "$source_dir"/MFC*.cpp)
"$cov" report "${programs[0]}" "${objects[@]}" -instr-profile="$work/merged.profdata" \
  -show-region-summary=false -show-branch-summary=false "${sources[@]}" | sed "s|$source_dir/||"
