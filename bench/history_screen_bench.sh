#!/bin/bash
# The History screen's first paint with 100,000 readings (build/bench/
# history-screen-bench, on the headless machine over a real history file)
# beside the sqlite3 shell reading the first 15 rows of the same list from
# a history of as many readings, in one run. Goal: 15 ms or less.
# Usage: bench/history_screen_bench.sh [BUILD] [READINGS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)

build=${1:-$(dirname "$0")/../build}
build=$(cd "$build" && pwd)
readings=${2:-100000}
runs=9
command -v sqlite3 > /dev/null || "$(dirname "$0")/../scripts/ensure-packages" bench
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
# shellcheck source=bench/member_history.sh
. "$here/member_history.sh"

make_member
fill_history "$build/bin/vorn" "$readings"
query="SELECT date, age, weight, pulse, systolic, diastolic, cholesterol, triglyceride FROM reading
       WHERE member_id = 1 AND removed = 0
       ORDER BY calendar, CASE WHEN calendar = 1 THEN date END DESC, CASE WHEN calendar = 1 THEN entry END DESC,
                id DESC LIMIT 15"
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  sqlite3 kov-history.sqlite "$query" > /dev/null
  end=$(date +%s%N)
  times+=($((end - start)))
done
peer=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] / 1e6 }')

ours=$("$build/bench/history-screen-bench" "$readings")
printf '%s\n' "$ours"
paint=$(printf '%s\n' "$ours" | sed -n "s/.*the History screen's first paint: *\([0-9.]*\) ms/\1/p")
printf '  sqlite3, the first 15 rows of the list:  %8s ms\n' "$peer"
printf 'ratio (first paint to sqlite3): %s   goal: a first paint of 15 ms or less\n' \
  "$(awk -v a="$paint" -v b="$peer" 'BEGIN { printf "%.2f", a / b }')"
