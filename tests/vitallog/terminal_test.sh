#!/usr/bin/env bash
# The built vitallog in a real terminal (tmux, 80 x 25): in log mode an entry
# is typed, saved with Ctrl+S and the program left with Esc; kov.db2 and
# kov.ovl are checked byte for byte. Then in selection mode that entry is
# chosen and the hand-over to vor6ovl is observed through a stand-in.
# Usage: terminal_test.sh path/to/vitallog. Exit 77 (skipped) without tmux.
set -euo pipefail

program="${1:?usage: terminal_test.sh path/to/vitallog}"

. "$(dirname "$0")/../support/tmux_prelude.sh" vitallog-terminal

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmx capture-pane -p -t vitallog >&2 2>/dev/null || true
  exit 1
}

screen_has() { tmx capture-pane -p -t vitallog 2>/dev/null | grep -qF -- "$1"; }
file_exists() { [ -e "$1" ]; }
# Bytes `count` from `offset` of a file.
bytes_of() { dd if="$1" bs=1 skip="$2" count="$3" status=none; }
log_entry_is() { [ "$(bytes_of "$data/kov.db2" 513 29)" = "$1" ]; }

bin="$work/bin"
data="$work/data"
mkdir -p "$bin" "$data"

# The program beside stand-ins for the programs it starts: the launcher looks
# in the program's own folder first, then on PATH. Each stand-in notes that it
# ran and what kov.ovl held when it started.
cp "$program" "$bin/vitallog"
for name in vorn vor6ovl; do
  cat >"$bin/$name" <<STANDIN
#!/bin/sh
cp kov.ovl "$work/$name.ovl"
echo started >"$work/$name.started"
STANDIN
  chmod +x "$bin/$name"
done

# Member record 1: bytes 0 to 512 as the menu program keeps them, an empty log.
{
  printf 'r %-20s%-15sm' Tester Terry
  printf '\005\000\012\000'
  for _ in $(seq 1 471); do printf '%s' "#"; done
  printf '%261s' ''
} >"$data/kov.db2"
[ "$(wc -c <"$data/kov.db2")" -eq 774 ] || fail "the test record is not 774 bytes"
cp "$data/kov.db2" "$work/kov.db2.before"
printf '"1","2","3","1","1"\r\n' >"$data/kov.cnf"

# Runs vitallog in a new session; the pane stays after the program ends.
start_vitallog() {
  cat >"$work/run.sh" <<RUN
#!/bin/sh
cd "$data" || exit 1
PATH="$bin:\$PATH" KOV_TIME_SCALE=0 KOV_PRINTER="$work/printer.txt" "$bin/vitallog" 2>"$work/stderr.txt"
echo \$? >"$work/exit-status"
exec sleep 600
RUN
  chmod +x "$work/run.sh"
  rm -f "$work/exit-status"
  restart_session vitallog -x 80 -y 25 "$work/run.sh"
}

# --- Log mode: type entry 1, save, leave.
printf '"1","l","",1,"Terry Tester",0\r\n' >"$data/kov.ovl"
start_vitallog
wait_for "the log screen" screen_has "Vital Signs Log  -  Runner: Tester, Terry"
wait_for "the key-help line" screen_has "(Ctrl+S = Save)"
entry="01152020042170 72120 80200150"
tmx send-keys -t vitallog -l "$entry"
wait_for "the typed entry on the form" screen_has "01-15-2020"
tmx send-keys -t vitallog C-s
wait_for "the saved entry in kov.db2" log_entry_is "$entry"
tmx send-keys -t vitallog Escape
wait_for "vorn to be started" file_exists "$work/vorn.started"

cmp -s <(bytes_of "$data/kov.db2" 0 513) <(bytes_of "$work/kov.db2.before" 0 513) ||
  fail "bytes 0 to 512 of the record changed"
[ "$(wc -c <"$data/kov.db2")" -eq 774 ] || fail "kov.db2 changed its size"
[ "$(bytes_of "$data/kov.db2" 542 232)" = "$(printf '%232s' '')" ] || fail "entries 2 to 9 are not blank"
cmp -s "$data/kov.ovl" <(printf '"1","l","v",1,"Terry Tester",0\r\n') ||
  fail "kov.ovl after the save: $(od -c "$data/kov.ovl")"
cmp -s "$work/vorn.ovl" "$data/kov.ovl" || fail "kov.ovl was not written before vorn started"

# --- Selection mode: the pointer starts on entry 1; Enter hands it over.
printf '"1","p","",1,"Terry Tester",0\r\n' >"$data/kov.ovl"
start_vitallog
wait_for "the selection screen" screen_has "Select the entry for use"
tmx send-keys -t vitallog Enter
wait_for "vor6ovl to be started" file_exists "$work/vor6ovl.started"
cmp -s "$work/vor6ovl.ovl" <(printf '"1","p","",1,"Terry Tester",1\r\n') ||
  fail "kov.ovl as vor6ovl started: $(od -c "$work/vor6ovl.ovl")"
[ ! -s "$work/stderr.txt" ] || fail "vitallog reported: $(cat "$work/stderr.txt")"

echo "vitallog terminal test passed"
