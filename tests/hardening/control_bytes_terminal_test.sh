#!/usr/bin/env bash
# A member name of control bytes on a real terminal (tmux, 80 x 25): the log
# program shows each byte as its code-page glyph and no escape sequence in
# it takes effect (the screen is not cleared, the window title stays, the
# frame stays in place). Usage: control_bytes_terminal_test.sh BIN_DIR.
# Exit 77 (skipped) without tmux.
set -euo pipefail

bin="${1:?usage: control_bytes_terminal_test.sh BIN_DIR}"
[ -x "$bin/vitallog" ] || { echo "vitallog is not built: skipped"; exit 77; }

. "$(dirname "$0")/../support/tmux_prelude.sh" control-bytes
fail() {
  echo "FAIL: $*" >&2
  tmx capture-pane -p -t names >&2 2>/dev/null || true
  exit 1
}
screen() { tmx capture-pane -p -t names 2>/dev/null; }
screen_has() { screen | grep -qF -- "$1"; }

# Record 1: clear screen, set the title, bell, backspace, CR, LF, an 8-bit
# CSI and DEL in the 20 bytes of the last name; cursor home, the
# line-drawing set, shift-in, save and restore cursor in the 15 of the first
# name; then sex, height, the bytes no program reads and an empty log.
{
  printf 'r '
  printf '\033[2J\033]0;own\007\010\r\n\2331m\177 '
  printf '\033[H\033(0\017\0337\0338    '
  printf 'm\005\000\012\000'
  printf '%471s' ''
  printf '%261s' ''
} >"$work/kov.db2"
[ "$(wc -c <"$work/kov.db2")" -eq 774 ] || fail "the test record is not 774 bytes"
printf '"1","l","",1,"",0\r\n' >"$work/kov.ovl"
printf '"1","2","3","1","0"\r\n' >"$work/kov.cnf"

tmx new-session -d -x 80 -y 25 -s names "cd '$work' && KOV_TIME_SCALE=0 '$bin/vitallog'; exec sleep 600"
for _ in $(seq 1 200); do
  screen_has "(Ctrl+S = Save)" && break
  sleep 0.05
done
screen_has "(Ctrl+S = Save)" || fail "the log screen did not come"

# The glyphs of ESC [ 2 J, BEL, ESC ] 0 ; and so on, in the title line.
screen_has "Vital Signs Log  -  Runner: ←[2J←]0;own•◘♪◙¢1m⌂, ←[H←" ||
  fail "the name is not shown as its glyphs"
screen_has "F1-Help" || fail "the first row was cleared"
screen | sed -n 2p | grep -q '^   ╔═' || fail "the frame moved"
screen | sed -n 3p | grep -q '←\[H←    ║$' || fail "the title line lost its frame"
title="$(tmx display -p -t names '#{pane_title}')"
[ "$title" != "own" ] || fail "the name set the window title"
echo "control bytes terminal test passed"
