#!/bin/bash
# The README's command line section as it stands: its list of commands is what `olvenar help`
# prints, and every example (each ```sh block) runs as written, in a folder of its own; so does
# every command the text shows with its files.
# Usage: readme_contract.sh OLVENAR [RUNNER]
set -uo pipefail
# shellcheck source=tests/cli/prelude.bash
source "$(dirname "${BASH_SOURCE[0]}")/prelude.bash"
readme=$(dirname "${BASH_SOURCE[0]}")/../../README.md
[ -f "$readme" ] || fail "no README at $readme"

# The first plain block of "## The command line".
listed=$(awk '/^## The command line/ { section = 1; next } /^## / { section = 0 }
              section && /^```$/ { if (inside) exit; inside = 1; next } inside { print }' "$readme")
helped=$(run help | tail -n +3) || fail "olvenar help exited $?"
[ -n "$listed" ] || fail "the README has no command list"
[ "$listed" = "$helped" ] || fail "the README's command list differs from olvenar help:
$(diff <(echo "$listed") <(echo "$helped"))"

# Each ```sh block, as one script with `olvenar` the program under test. The pictures that the
# blocks write are what `make screenshots` gathers (tools/readme_pictures.sh).
# shellcheck source=tools/readme_examples.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/readme_examples.bash"
readme_examples "$readme" "$work"
examples=$(ls "$work"/example*.sh 2>/dev/null | wc -l)
[ "$examples" -ge 2 ] || fail "the README shows $examples examples"
# A command that the text shows with files of its own (not a form such as OBJECT.json) is one that
# a reader runs as it stands: one of the examples runs it, with what it needs made before.
shown=$(awk '/^```/ { block = !block; next } !block' "$readme" | grep -o '`olvenar [^`]*`' | tr -d '`' | sort -u)
while IFS= read -r command; do
  grep -qE '(^| )[a-z0-9_./-]*[a-z0-9_]\.[a-z][a-z0-9]*( |$)' <<<"$command" || continue
  grep -qF -- "$command" "$work"/example*.sh || fail "the README shows \`$command\`, and no example runs it"
done <<<"$shown"

olvenar() { $runner "$olvenar" "$@"; }
export runner olvenar
for example in "$work"/example*.sh; do
  case $(example_needs "$example") in
    povray)
      if [ -n "$runner" ] || ! command -v povray >/dev/null 2>&1; then
        echo "$(basename "$example"): renders, and POV-Ray is not at hand here: skipped"
        continue
      fi ;;
    windows)
      if [ -z "$runner" ]; then
        echo "$(basename "$example"): reads the Windows build's real windows: skipped here"
        continue
      fi ;;
  esac
  run_example "$example" || fail "$(basename "$example") does not run as written:
$(cat "$example")
$(cat "${example%.sh}.err")"
done
echo "README command list and examples: ok"
