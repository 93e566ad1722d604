# The setup that both render checks share; each sources it after its own `set` line. They run as
# SCRIPT OLVENAR PIXEL_DIFF and end at once, passing, where POV-Ray is not installed. Gives them:
#   $olvenar, $diff      the two programs
#   $work                a scratch folder, removed when the script ends
#   fail MESSAGE...      says what broke and ends the script
#   coil_points N PHASE  the JSON list of N control points on a coil of radius 5 rising by 0.8
#   render NAME          $work/NAME.pov rendered by POV-Ray at 160×120 into $work/NAME.png
#   compare A B          compares $work/A.png with $work/B.png; sets $pixels, $differ (pixels
#                        that differ at all), $over (by more than 2 %) and $largest (levels)
olvenar=$1 diff=$2
if ! command -v povray >/dev/null 2>&1; then
  echo "povray not installed: skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

coil_points() {
  awk -v n="$1" -v p="$2" 'BEGIN {
    printf "["
    for (i = 0; i < n; ++i) printf "%s[%.6f, %.6f, %.6f]", (i ? "," : ""), 5*cos(0.7*i+p), 5*sin(0.7*i+p), 0.8*i
    printf "]"
  }'
}

render() {
  povray "+I$work/$1.pov" "+O$work/$1.png" +W160 +H120 -D +A0.3 +WT1 +FN >"$work/$1.log" 2>&1 \
    || { tail -n 20 "$work/$1.log"; fail "povray could not render the $1 scene"; }
  grep -q "Parse Error" "$work/$1.log" && { tail -n 20 "$work/$1.log"; fail "parse error in $1"; }
  [ -s "$work/$1.png" ] || fail "no picture for $1"
}

compare() {
  local result size
  result=$("$diff" "$work/$1.png" "$work/$2.png")
  [ $? -le 1 ] || fail "pixel comparison failed"
  size=$(echo "$result" | sed -n 's/^size \([0-9]*\)x\([0-9]*\)$/\1 \2/p')
  differ=$(echo "$result" | sed -n 's/^differ //p')
  over=$(echo "$result" | sed -n 's/^over2pct //p')
  largest=$(echo "$result" | sed -n 's/^largest //p')
  [ -n "$size" ] && [ -n "$differ" ] && [ -n "$over" ] && [ -n "$largest" ] || fail "pixel comparison: $result"
  pixels=$(echo "$size" | awk '{ print $1 * $2 }')
}

# The share of the pixels, in per cent to three places, that a count stands for.
share_of() { awk -v d="$1" -v n="$pixels" 'BEGIN { printf "%.3f", 100 * d / n }'; }
