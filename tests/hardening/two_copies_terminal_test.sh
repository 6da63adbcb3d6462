#!/usr/bin/env bash
# Two copies of the suite in two terminals (tmux), on one data folder: while
# the first edits a member's log, a second log editor for that member stops
# at once with the reason on stderr and exit status 2, and changes nothing;
# the analysis of the same member runs beside it. The first copy then saves.
# Usage: two_copies_terminal_test.sh BIN_DIR. Exit 77 (skipped) without tmux.
set -euo pipefail

bin="${1:?usage: two_copies_terminal_test.sh BIN_DIR}"
for program in vitallog vor6ovl kov-make-demo; do
  [ -x "$bin/$program" ] || { echo "$program is not built: skipped"; exit 77; }
done

. "$(dirname "$0")/../support/tmux_prelude.sh" two-copies

fail() {
  echo "FAIL: $*" >&2
  for s in first second; do
    echo "--- $s ---" >&2
    tmx capture-pane -p -t "$s" >&2 2>/dev/null || true
  done
  exit 1
}
screen_has() { tmx capture-pane -p -t "$1" 2>/dev/null | grep -qF -- "$2"; }
file_exists() { [ -e "$1" ]; }

data="$work/data"
"$bin/kov-make-demo" "$data" >/dev/null
# The programs beside a stand-in for the menu program, which the launcher
# finds there first and the copies start on their way out.
mkdir -p "$work/bin"
cp "$bin/vitallog" "$bin/vor6ovl" "$work/bin/"
printf '#!/bin/sh\n' >"$work/bin/vorn"
chmod +x "$work/bin/vorn"
bin="$work/bin"

# Runs PROGRAM with hand-off MODE in a new tmux session NAME; the pane stays.
start() {
  local name="$1" program="$2" mode="$3"
  cat >"$work/$name.sh" <<RUN
#!/bin/sh
cd "$data" || exit 1
KOV_TIME_SCALE=0 KOV_PRINTER="$work/printer.txt" "$bin/$program" 2>"$work/$name.stderr"
echo \$? >"$work/$name.status"
exec sleep 600
RUN
  chmod +x "$work/$name.sh"
  printf '"1","%s","",1,"Sample, Alex",1\r\n' "$mode" >"$data/kov.ovl"
  tmx new-session -d -x 80 -y 25 -s "$name" "$work/$name.sh"
}

start first vitallog l
wait_for "the first copy's log screen" screen_has first "(Ctrl+S = Save)"
cp "$data/kov.db2" "$work/kov.db2.before"

start second vitallog l
wait_for "the second copy to stop" file_exists "$work/second.status"
[ "$(cat "$work/second.status")" = 2 ] || fail "the second copy ended with status $(cat "$work/second.status")"
grep -qF "vitallog: In use: the log of record 1 is being edited in another copy of the suite" \
  "$work/second.stderr" || fail "the second copy reported: $(cat "$work/second.stderr")"
cmp -s "$data/kov.db2" "$work/kov.db2.before" || fail "the second copy changed kov.db2"

# The analysis only reads: it runs while the first copy edits.
start analysis vor6ovl p
wait_for "the analysis beside the editor" screen_has analysis "Analysis is Complete"
[ ! -e "$work/analysis.status" ] || fail "the analysis stopped: $(cat "$work/analysis.stderr")"

# The first copy still saves what its member types.
tmx send-keys -t first C-End
tmx send-keys -t first -l "7"
tmx send-keys -t first C-s
wait_for "the first copy's save" bash -c "! cmp -s '$data/kov.db2' '$work/kov.db2.before'"
tmx send-keys -t first Escape
wait_for "the first copy to leave" file_exists "$work/first.status"
[ "$(cat "$work/first.status")" = 0 ] || fail "the first copy ended with status $(cat "$work/first.status")"
echo "two copies terminal test passed"
