#!/usr/bin/env bash
# The whole suite in a real terminal, as a new member meets it: vorn on a
# fresh folder named on its command line (the programs then run in it), the
# first member added, an entry typed into the log and saved, the saved mark
# in the menu, the precise analysis of that entry printed to a file, back to
# the menu and out. Then the files are checked.
#
# Usage: suite_walk.sh BIN_DIR. Exits 77 (skipped) when a program of the
# suite or tmux is missing.
set -uo pipefail

bin="$1"
for program in vorn vitallog vor6ovl; do
  if [[ ! -x "$bin/$program" ]]; then
    echo "skipped: $bin/$program is not built"
    exit 77
  fi
done
command -v tmux >/dev/null || { echo "skipped: no tmux"; exit 77; }

work="$(mktemp -d)"
socket="kov-walk-$$"
cleanup() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
data="$work/data"
printout="$work/printout.txt"
mkdir "$data"

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s walk \
  "cd '$work' && env KOV_TIME_SCALE=0 KOV_PRINTER='$printout' HOME='$work/home' XDG_DATA_HOME='$work/xdg' '$bin/vorn' data; echo \$? > '$work/status'; sleep 60"

screen() { tmux -L "$socket" capture-pane -p -t walk; }
keys() { tmux -L "$socket" send-keys -t walk "$@"; }
text() { tmux -L "$socket" send-keys -t walk -l "$1"; }
fail() {
  echo "FAILED: $1"
  echo "---- the screen:"
  screen
  exit 1
}
# Polls until `check` succeeds, for at most 15 seconds.
wait_until() {
  local what="$1"
  shift
  for _ in $(seq 1 150); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what"
}
shows() { screen | grep -qF -- "$1"; }
wait_for() { wait_until "no \"$1\" on the screen" shows "$1"; }
file_holds() { [[ -f "$1" ]] && grep -qF -- "$2" "$1"; }
log_entry() { dd if="$data/kov.db2" bs=1 skip=513 count=29 2>/dev/null; }
entry_saved() { [[ "$(log_entry)" == "$1" ]]; }

entry="01152024045180072130085210150"

# A fresh folder: the form for the first member.
wait_for "New member"
keys r Tab
text "Tester"
keys Tab
text "Terry"
keys Tab m Tab 5 Tab
text "10"
keys F2
wait_for "Member 1 added: Tester, Terry"
wait_for "Data: $data"
keys Enter
wait_for "Tester, Terry is the chosen member"

# The log: one entry typed field by field (each full field moves on), saved.
keys v
wait_for "Vital Signs Log"
text "$entry"
keys C-s
wait_until "the entry was not saved in kov.db2" entry_saved "$entry"
keys Escape
wait_for "The vital signs log of Tester, Terry was saved"
wait_for "Runner: Tester, Terry"

# The precise analysis of that entry, printed.
keys p
wait_for "Select the entry for use"
keys Enter
wait_for "Analysis is Complete"
keys F2
wait_for "TOP PAGE MARGIN"
keys Enter
wait_until "nothing was printed" file_holds "$printout" "F I T N E S S   A N A L Y S I S"
keys Escape
wait_for "M A I N   M E N U"
if shows "was saved"; then fail "the saved mark was shown a second time"; fi

# Out of the menu.
keys Escape
wait_for "Leave the fitness suite?"
keys Enter
wait_until "vorn did not end" test -s "$work/status"
[[ "$(cat "$work/status")" == "0" ]] || fail "vorn ended with status $(cat "$work/status")"

# The files the walk left.
[[ "$(stat -c %s "$data/kov.db2")" == "774" ]] || fail "kov.db2 is not one record"
expected_head="$(printf 'r Tester              Terry          m\x05\x00\x0a\x00' | od -An -tx1)"
[[ "$(dd if="$data/kov.db2" bs=1 count=42 2>/dev/null | od -An -tx1)" == "$expected_head" ]] ||
  fail "the member's details in kov.db2 are not as typed"
[[ "$(dd if="$data/kov.db2" bs=1 skip=42 count=471 2>/dev/null | tr -d ' ' | wc -c)" == "0" ]] ||
  fail "bytes 42 to 512 of the record are not blank"
[[ "$(dd if="$data/kov.db2" bs=1 skip=542 2>/dev/null | tr -d ' ' | wc -c)" == "0" ]] ||
  fail "log entries 2 to 9 are not empty"
entry_saved "$entry" || fail "log entry 1 is not the entry typed"
grep -qF '"1","p","",1,"Tester, Terry",1' "$data/kov.ovl" || fail "kov.ovl: $(cat "$data/kov.ovl")"
grep -qF '"1","2","3","1","1"' "$data/kov.cnf" || fail "kov.cnf: $(cat "$data/kov.cnf")"
[[ "$(grep -c '' "$printout")" == "66" ]] || fail "the printed page is not 66 lines"
grep -qF "Tester" "$printout" || fail "the printout does not name the member"
[[ ! -e "$work/xdg" && ! -e "$work/home" ]] || fail "a default data folder was made beside the named one"
echo "walked the suite"
