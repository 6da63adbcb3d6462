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

# Starts the session NAME anew, the rest of the arguments being
# new-session's: an old session of that name is killed first, and what ran
# in it has ended before the new one starts (two programs on one member's
# record would refuse each other). A session kept aside holds the server up
# meanwhile: a server left without sessions exits, and a new-session that
# reaches it as it goes fails with "server exited unexpectedly".
restart_session() {
  local name="$1"
  shift
  tmx has-session -t "=kept" 2>/dev/null || tmx new-session -d -s kept "exec sleep 86400"
  if tmx has-session -t "=$name" 2>/dev/null; then
    local leader
    leader="$(tmx display-message -p -t "=$name" '#{pane_pid}')"
    tmx kill-session -t "=$name"
    wait_for "what ran in the old $name session to end" session_ended "$leader"
  fi
  tmx new-session -d -s "$name" "$@"
}
# True when no process is left of the terminal session that LEADER led.
session_ended() { ! ps -o pid= -s "$1" >/dev/null 2>&1; }
# Member record 1, Terry Tester (5 ft 10), to standard output: 774 bytes,
# the log area holding LOG (the log's own characters, padded with blanks).
tester_record() {
  printf 'r %-20s%-15sm' Tester Terry
  printf '\005\000\012\000'
  printf '%471s' ''
  printf '%-261s' "$1"
}
