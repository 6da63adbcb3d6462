#!/usr/bin/env bash
# Each program started for its first screen in a real terminal (tmux,
# 80 x 25), with printouts going to PDF, maps none of the libraries that
# drawing PDF needs: they belong to the PDF maker alone. Nor, with the sound
# on and the real clock, the sound library: no first screen plays a tone,
# and the speaker loads it at the first one. Nor the XML library, which only
# an Apple Health import loads; nor the date library or the shared C++
# runtime: each program carries its own runtime, and only an import that
# names a time zone loads kov-zones, which brings both. Nor SQLite, which
# the history loads when it is first opened: the menu opens it at its start
# only when kov.db2 or the history changed since the last take-in.
# Usage: lean_start_terminal_test.sh BINDIR. Exit 77 (skipped) without tmux.
set -euo pipefail

bindir="${1:?usage: lean_start_terminal_test.sh BINDIR}"
. "$(dirname "$0")/../support/tmux_prelude.sh" lean-start

fail() {
  echo "FAIL: $*" >&2
  tmx capture-pane -p -t prog >&2 2>/dev/null || true
  exit 1
}
command -v readelf >/dev/null || fail "readelf is missing (Debian package binutils)"
screen_drawn() { tmx capture-pane -p -t prog 2>/dev/null | grep -q '[A-Za-z]'; }
leave_box_shown() { tmx capture-pane -p -t prog 2>/dev/null | grep -q 'Leave the fitness suite?'; }

data="$work/data"
mkdir -p "$data" "$work/pdfs"
tester_record '03071989 45175 72118 76210140' >"$data/kov.db2"
printf '"1","2","3","1","1"\r\n' >"$data/kov.cnf"  # the sound on

# The program letter of each hand-off; the menu needs none. The menu comes
# twice: its first start takes the logs into the history (SQLite loaded),
# the second finds nothing changed and must not load it.
first_menu=yes
for program in vorn vorn estimate vitallog vor6ovl; do
  case "$program" in
    estimate) printf '"1","e","",1,"Terry Tester",0\r\n' >"$data/kov.ovl" ;;
    vitallog) printf '"1","l","",1,"Terry Tester",0\r\n' >"$data/kov.ovl" ;;
    vor6ovl) printf '"1","p","",1,"",1\r\n' >"$data/kov.ovl" ;;
    *) rm -f "$data/kov.ovl" ;;
  esac
  cat >"$work/run.sh" <<RUN
#!/bin/sh
cd "$data" || exit 1
unset KOV_AUDIO KOV_TIME_SCALE
LANG=C.UTF-8 KOV_PRINTER="pdf:$work/pdfs" exec "$bindir/$program"
RUN
  chmod +x "$work/run.sh"
  restart_session prog -x 80 -y 25 "$work/run.sh"
  wait_for "$program's first screen" screen_drawn
  if [ "$program" = vorn ]; then
    # A key waits for the work the menu does once its screen is shown.
    tmx send-keys -t prog Escape
    wait_for "the menu's leave box" leave_box_shown
  fi
  pid="$(tmx display-message -p -t prog '#{pane_pid}')"
  maps="$(cat "/proc/$pid/maps")" || fail "$program: no /proc/$pid/maps"
  [ "$(readlink "/proc/$pid/exe")" = "$(readlink -f "$bindir/$program")" ] || fail "$program is not the pane's process"
  refused=(libcairo libpango libharfbuzz libfontconfig libfreetype libasound libexpat libdate-tz kov-zones)
  if [ "$program" = vorn ] && [ "$first_menu" = yes ]; then
    first_menu=no
  else
    refused+=(libsqlite3)
  fi
  # A build whose programs link the shared C++ runtime themselves (the
  # sanitizer builds) maps it, of course.
  readelf -d "$bindir/$program" | grep -q 'NEEDED.*\[libstdc++' || refused+=(libstdc++)
  for library in "${refused[@]}"; do
    if grep -q "/$library" <<<"$maps"; then fail "$program maps $library at its start"; fi
  done
done
echo "pass"
