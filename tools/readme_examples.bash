# The README's examples, shared by its test (tests/cli/readme_contract.sh) and its pictures
# (tools/readme_pictures.sh, make screenshots): every ```sh block is one example, run as written
# in a folder of its own, `olvenar` being the function of that name that the caller defines.
#   readme_examples README DIR   writes the blocks as DIR/example1.sh, example2.sh, ... (DIR absolute)
#   run_example EXAMPLE          runs DIR/exampleN.sh in DIR/exampleN/, its output in
#                                DIR/exampleN.out and .err; its exit code
#   example_needs EXAMPLE        what the example needs beyond olvenar: "povray" (it renders),
#                                "windows" (it reads the real windows of the Windows build), or nothing
readme_examples() {
    awk -v dir="$2" '/^```sh$/ { n++; inside = 1; next } /^```$/ { inside = 0 }
                     inside { print > (dir "/example" n ".sh") }' "$1"
}

run_example() {
    local folder=${1%.sh}
    mkdir -p "$folder"
    (
        cd "$folder" || exit 1
        export -f olvenar
        set -e -o pipefail
        # shellcheck disable=SC1090
        source "$1"
    ) >"$folder.out" 2>"$folder.err"
}

example_needs() {
    if grep -qE 'olvenar render|^povray ' "$1"; then echo povray
    elif grep -q 'olvenar screenshot' "$1"; then echo windows
    fi
}
