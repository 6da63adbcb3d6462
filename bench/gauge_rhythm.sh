#!/bin/sh
# Both programs' rating gauges against the rhythm they must keep (see
# bench/gauge_rhythm_bench.cpp): wall time from the wait message to the
# results, with sound (silent device, same timing) and without, the real
# clock, drawn on a real terminal inside a private tmux. Takes about four
# minutes. Usage: bench/gauge_rhythm.sh [path/to/gauge-rhythm-bench]
set -eu

exe=${1:-$(dirname "$0")/../build/bench/gauge-rhythm-bench}
exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
sock=kov-gauge-bench-$$
dir=$(mktemp -d)
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
unset TMUX

command -v tmux > /dev/null || { echo "bench: tmux is not installed" >&2; exit 1; }
tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s b \
  "exec env TERM=tmux-256color LANG=C.UTF-8 KOV_TIME_SCALE=1 KOV_AUDIO=off $exe $dir/results" \; \
  set -g status off

tries=0
until [ -s "$dir/results" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 6000 ]; then echo "bench: no results after 600 s" >&2; exit 1; fi
  sleep 0.1
done
sleep 0.2
cat "$dir/results"
