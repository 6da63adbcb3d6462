# Sourced by the tests that run a program as a shell does: a scratch
# folder $dir (removed at the end), fail and expect to count what went
# wrong, and finish to say how it went and end with the status.

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# expect WHAT STATUS COMMAND...: runs COMMAND without input, its output in
# $dir/out and $dir/err, and wants STATUS.
expect() {
  local what=$1 want=$2
  shift 2
  "$@" > "$dir/out" 2> "$dir/err" < /dev/null
  local got=$?
  [ "$got" = "$want" ] || fail "$what: status $got, wanted $want; stderr: $(cat "$dir/err")"
}

# finish NAME: "NAME: all cases pass" when none failed; the exit status.
finish() {
  [ "$failures" = 0 ] && echo "$1: all cases pass"
  exit $((failures > 0))
}
