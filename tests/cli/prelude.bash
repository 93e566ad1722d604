# The setup that every command-line contract script shares; each sources it after its own `set`
# line. The scripts run as SCRIPT OLVENAR [RUNNER] (RUNNER: "wine" for the Windows build, else
# empty). Gives them:
#   $olvenar, $runner   the program and what runs it
#   $work               a scratch folder, removed when the script ends
#   fail MESSAGE...     says what broke and ends the script
#   run ARGS...         olvenar's standard output without Wine's carriage returns, its standard
#                       error in $work/err, its exit code as run's own
#   capture ARGS...     the same into $out and $err, the exit code into $code; never fails, so
#                       it suits scripts under set -e
olvenar=$1 runner=${2:-}
# The build's own plug-in, whatever the caller's environment names.
unset OLVENAR_PLUGIN
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { $runner "$olvenar" "$@" 2>"$work/err" | tr -d '\r'; return "${PIPESTATUS[0]}"; }
capture() {
    code=0
    out=$(run "$@") || code=$?
    err=$(tr -d '\r' <"$work/err")
}
