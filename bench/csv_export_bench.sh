#!/bin/bash
# vorn --export-csv of a member with 100,000 readings against the sqlite3
# shell's own CSV of the same rows (the same order), in one run: the best
# and the median of a few runs each, and the peak memory of each.
# Goal: within 1.2 times sqlite3's time and 1.5 times its memory.
# Usage: bench/csv_export_bench.sh [path/to/vorn] [READINGS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)

vorn=${1:-$(dirname "$0")/../build/bin/vorn}
vorn=$(cd "$(dirname "$vorn")" && pwd)/$(basename "$vorn")
readings=${2:-100000}
runs=7
command -v sqlite3 > /dev/null || { echo "bench: the sqlite3 shell is not installed" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
# shellcheck source=bench/member_history.sh
. "$here/member_history.sh"

# Member 1 with one dated log entry; the export makes the history.
make_member
fill_history "$vorn" "$readings"

# The export's columns and order, each part read through the index as the
# export reads it: the dated by date, time of day, entry and number, then
# the undated by number (NULL, not "", is what the shell writes as nothing).
columns="date, age, weight, pulse, systolic, diastolic, cholesterol, triglyceride, time, nullif(note, '') AS note"
query="SELECT * FROM (SELECT $columns FROM reading WHERE member_id = 1 AND removed = 0 AND calendar = 1
                     ORDER BY date, ifnull(time, ''), entry, id)
       UNION ALL SELECT * FROM (SELECT $columns FROM reading WHERE member_id = 1 AND removed = 0 AND calendar = 0
                                ORDER BY id)"

now() { date +%s%N; }
# Prints "best median" in seconds of running "$@" $runs times.
timed() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(now)
    "$@"
    end=$(now)
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f %.3f", t[1] / 1e9, t[int((NR + 1) / 2)] / 1e9 }'
}

export_csv() { "$vorn" --export-csv 1 vorn.csv; }
sqlite_csv() { sqlite3 -csv -header kov-history.sqlite "$query" > sqlite.csv; }

read -r vorn_best vorn_median <<< "$(timed export_csv)"
read -r sqlite_best sqlite_median <<< "$(timed sqlite_csv)"

# Peak resident memory in kB of one run of "$@".
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
vorn_peak=$(peak "$vorn" --export-csv 1 vorn.csv)
vorn_out_peak=$(peak "$vorn" --export-csv 1)
sqlite_peak=$(peak sqlite3 -csv -header kov-history.sqlite "$query")

rows=$(($(wc -l < vorn.csv) - 1))
same=no
# The shell ends its lines with LF, the export with CRLF.
tr -d '\r' < vorn.csv | cmp -s - sqlite.csv && same=yes
printf 'readings: %d (member 1), history file %s bytes\n' "$rows" "$(stat -c %s kov-history.sqlite)"
printf '%-34s %8s %8s\n' "" best median
printf '%-34s %6.3f s %6.3f s\n' "vorn --export-csv 1 FILE" "$vorn_best" "$vorn_median"
printf '%-34s %6.3f s %6.3f s\n' "sqlite3 -csv (the same rows)" "$sqlite_best" "$sqlite_median"
printf 'ratio (median): %s   goal: 1.2 or less\n' "$(awk -v a="$vorn_median" -v b="$sqlite_median" 'BEGIN { printf "%.2f", a / b }')"
printf 'peak memory: vorn %.1f MB into FILE, %.1f MB to standard output; sqlite3 %.1f MB\n' \
  "$(awk -v k="$vorn_peak" 'BEGIN { print k / 1024 }')" "$(awk -v k="$vorn_out_peak" 'BEGIN { print k / 1024 }')" \
  "$(awk -v k="$sqlite_peak" 'BEGIN { print k / 1024 }')"
printf 'ratio (memory, FILE): %s   goal: 1.5 or less\n' "$(awk -v a="$vorn_peak" -v b="$sqlite_peak" 'BEGIN { printf "%.2f", a / b }')"
printf 'the same rows, line ends aside: %s\n' "$same"
