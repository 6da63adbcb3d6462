#!/bin/bash
# The History screen's first paint with 100,000 readings (build/bench/
# history-screen-bench, on the headless machine over a real history file)
# beside the sqlite3 shell reading the first 15 rows of the same list from
# a history of as many readings, in one run. Goal: 15 ms or less.
# Usage: bench/history_screen_bench.sh [BUILD] [READINGS]
set -eu

build=${1:-$(dirname "$0")/../build}
build=$(cd "$build" && pwd)
readings=${2:-100000}
runs=9
command -v sqlite3 > /dev/null || "$(dirname "$0")/../scripts/ensure-packages" bench
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

python3 - << 'PY'
record = bytearray(b" " * 774)
record[0:1] = b"r"
record[2:7] = b"Smith"
record[22:26] = b"Anna"
record[37:38] = b"f"
record[513:513 + 29] = b" 1 11799 45150 70120 80200150"
open("kov.db2", "wb").write(bytes(record))
PY
"$build/bin/vorn" --export-csv 1 > /dev/null
sqlite3 kov-history.sqlite "
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $readings - 1)
  INSERT INTO reading (member_id, entry, date, calendar, age, weight, pulse, systolic, diastolic,
                       cholesterol, triglyceride)
  SELECT 1, i % 9 + 1, date('1800-01-01', '+' || i || ' days'), 1, '45', CAST(120 + i % 90 AS TEXT),
         CAST(55 + i % 40 AS TEXT), CAST(100 + i % 80 AS TEXT), CAST(60 + i % 50 AS TEXT),
         CAST(150 + i % 120 AS TEXT), CAST(90 + i % 200 AS TEXT) FROM n;"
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
