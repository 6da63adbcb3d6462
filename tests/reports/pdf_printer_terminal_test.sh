#!/usr/bin/env bash
# The built vitallog in a real terminal (tmux, 80 x 25) printing its log with
# KOV_PRINTER=pdf:DIR: a PDF of the log lands in DIR; with a DIR that is not
# there the screen says the printer failed, and why, and no folder is made.
# Usage: pdf_printer_terminal_test.sh path/to/vitallog. Exit 77 (skipped)
# without tmux or poppler.
set -euo pipefail

program="${1:?usage: pdf_printer_terminal_test.sh path/to/vitallog}"
command -v pdftotext >/dev/null 2>&1 || { echo "pdftotext is missing: skipped"; exit 77; }

. "$(dirname "$0")/../support/tmux_prelude.sh" pdf-printer-terminal

fail() {
  echo "FAIL: $*" >&2
  tmx capture-pane -p -t log >&2 2>/dev/null || true
  exit 1
}
screen_has() { tmx capture-pane -p -t log 2>/dev/null | grep -qF -- "$1"; }
one_pdf() { [ "$(find "$work/pdfs" -name 'vitallog-*.pdf' | wc -l)" -eq 1 ]; }

data="$work/data"
mkdir -p "$data" "$work/pdfs"
# Member record 1 with one log entry; the hand-off opens the log.
tester_record '03071989 45175 72118 76210140' >"$data/kov.db2"
printf '"1","2","3","1","1"\r\n' >"$data/kov.cnf"

start_log() {
  printf '"1","l","",1,"Terry Tester",0\r\n' >"$data/kov.ovl"
  cat >"$work/run.sh" <<RUN
#!/bin/sh
cd "$data" || exit 1
LANG=C.UTF-8 KOV_TIME_SCALE=$2 KOV_PRINTER="pdf:$1" "$program"
exec sleep 600
RUN
  chmod +x "$work/run.sh"
  restart_session log -x 80 -y 25 "$work/run.sh"
  wait_for "the log" screen_has "Ctrl+S = Save"
}
print_log() {
  tmx send-keys -t log F2
  wait_for "the options" screen_has "Print Log"
  tmx send-keys -t log Enter
  wait_for "the page set-up" screen_has "PAGE LENGTH"
  # Enter again while the dialog stays: it once stayed open on a loaded
  # machine, which a few hundred runs since have not shown again.
  for _ in $(seq 1 10); do
    tmx send-keys -t log Enter
    for _ in $(seq 1 20); do
      screen_has "PAGE LENGTH" || return 0
      screen_has "Printer error" && return 0
      sleep 0.05
    done
  done
  fail "the page set-up never took Enter"
}

start_log "$work/pdfs" 0
print_log
wait_for "the PDF" one_pdf
pdf="$(find "$work/pdfs" -name 'vitallog-*.pdf')"
# The file appears whole (it is renamed into place), so it reads at once.
pdftotext -layout "$pdf" - | grep -q "V I T A L" || fail "the PDF does not hold the log"
pdftotext -layout "$pdf" - | grep -q "03-07-1989" || fail "the PDF does not hold the entry"

# The real clock, so the message stays its 3 seconds.
start_log "$work/missing" 1
print_log
# The whole folder is named, its end when the message line is too short.
wait_for "the printer error" screen_has "/missing: No such file or directory - nothing was printed"
[ ! -e "$work/missing" ] || fail "a folder was made"
echo "pass"
