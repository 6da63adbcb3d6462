# Sourced by the shell terminal tests: skips (77) without tmux, and gives a
# scratch folder $work and a private tmux server ($socket, driven by tmx),
# both gone when the test ends. Usage: . tmux_prelude.sh NAME
command -v tmux >/dev/null 2>&1 || { echo "tmux is missing: skipped"; exit 77; }
work="$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")"
socket="$1-$$-$RANDOM"
tmx() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT

# Polls (a bounded number of short rounds) until the command succeeds; the
# test's own fail() says what went wrong.
wait_for() {
  local what="$1"
  shift
  for _ in $(seq 1 200); do
    if "$@"; then return 0; fi
    sleep 0.05
  done
  fail "timed out waiting for $what"
}
