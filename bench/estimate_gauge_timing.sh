#!/bin/sh
# The estimate's rating gauge against its rhythm: wall time of the whole
# sequence for a few scores, sound off, the real clock (KOV_TIME_SCALE=1),
# drawn on a real terminal inside a private tmux. Goal: within 2 %.
# Usage: bench/estimate_gauge_timing.sh [path/to/estimate-gauge-bench] [SCORE...]
set -eu

exe=${1:-$(dirname "$0")/../build/bench/estimate-gauge-bench}
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
[ $# -gt 0 ] && shift
scores=${*:-0 5 15 29 45 55}
sock=kov-gauge-bench-$$
dir=$(mktemp -d)
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
unset TMUX

command -v tmux > /dev/null || { echo "bench: tmux is not installed" >&2; exit 1; }
tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s b \
  "exec env TERM=tmux-256color LANG=C.UTF-8 KOV_TIME_SCALE=1 KOV_AUDIO=off $exe $dir/results $scores" \; \
  set -g status off

# Bounded: the longest sequence (score 0, all five gauges) takes about 30 s.
tries=0
until [ -s "$dir/results" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 3000 ]; then echo "bench: no results after 300 s" >&2; exit 1; fi
  sleep 0.1
done
sleep 0.2
cat "$dir/results"
