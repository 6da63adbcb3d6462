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
