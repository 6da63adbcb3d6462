#!/bin/sh
# What kov-keyecho costs on a terminal: CPU time while it waits 10 s for a
# key (goal: under 1 % of a core), and the bytes it sends for one keystroke
# that changes one cell (goal: under 100). Runs it inside a private tmux.
# Usage: bench/terminal_idle.sh [path/to/kov-keyecho]
set -eu

exe=${1:-$(dirname "$0")/../build/bin/kov-keyecho}
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
sock=kov-bench-$$
dir=$(mktemp -d)
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
unset TMUX

t() { tmux -L "$sock" -f /dev/null "$@"; }

wait_screen() {
  tries=0
  until t capture-pane -p -t b | grep -q "$1"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 500 ]; then echo "bench: the screen never showed '$1'" >&2; exit 1; fi
    sleep 0.02
  done
}

# The size of a file once it has stopped growing.
settled_size() {
  last=-1
  size=$(wc -c < "$1")
  while [ "$size" != "$last" ] || [ "$size" -eq 0 ]; do
    last=$size
    sleep 0.1
    size=$(wc -c < "$1")
  done
  echo "$size"
}

# One keystroke's output, captured as the terminal receives it.
bytes_for_key() {
  : > "$dir/out"
  t pipe-pane -o -t b "cat >> $dir/out"
  t send-keys -t b "$1"
  wait_screen "keys read: $2"
  size=$(settled_size "$dir/out")
  t pipe-pane -t b
  echo "$size"
}

cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

t new-session -d -x 80 -y 25 -s b "exec env TERM=tmux-256color LANG=C.UTF-8 $exe" \; set -g status off
wait_screen "keys read: 0"
pid=$(t display -p -t b '#{pane_pid}')

hz=$(getconf CLK_TCK)
before=$(cpu_ticks "$pid")
start=$(date +%s.%N)
sleep 10
after=$(cpu_ticks "$pid")
end=$(date +%s.%N)
awk -v t=$((after - before)) -v hz="$hz" -v s="$start" -v e="$end" 'BEGIN {
  printf "idle: %d CPU ticks (1/%d s) in %.1f s waiting for a key = %.3f %% of a core\n", t, hz, e - s, 100 * t / hz / (e - s)
}'

many=$(bytes_for_key x 1)
echo "first key (count, key line and the list of keys change): $many bytes"
# Once the list of the last eight keys is all x and the count has ten, one
# more x changes one cell: the count's last digit.
t send-keys -t b x x x x x x x x x
wait_screen "keys read: 10"
one=$(bytes_for_key x 11)
echo "one cell changed (the count, 10 to 11): $one bytes"
printf 'those bytes: '
cat -v "$dir/out"
echo
