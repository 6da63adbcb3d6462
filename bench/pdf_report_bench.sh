#!/bin/bash
# vorn --export-pdf of a member with 10,000 and 100,000 readings against
# gnuplot drawing the same six charts alone (pdfcairo, one page each) from
# the same readings, in one run: the median of a few runs each, and the
# ratio. Goal: within twice gnuplot's time at both sizes.
# Usage: bench/pdf_report_bench.sh [path/to/vorn] [RUNS]
set -eu

vorn=${1:-$(dirname "$0")/../build/bin/vorn}
vorn=$(cd "$(dirname "$vorn")" && pwd)/$(basename "$vorn")
runs=${2:-3}
for tool in sqlite3 gnuplot; do
  command -v "$tool" > /dev/null || "$(dirname "$0")/../scripts/ensure-packages" bench
done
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

now() { date +%s%N; }
# The median in seconds of running "$@" $runs times.
median() {
  local times=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(now)
    "$@" > /dev/null
    end=$(now)
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] / 1e9 }'
}

cat > charts.gp << 'GP'
set terminal pdfcairo size 21cm,29.7cm
set output 'gnuplot.pdf'
set datafile separator ','
set xdata time
set timefmt '%Y-%m-%d'
set format x '%Y'
set key off
do for [column = 3:8] {
  plot 'readings.csv' every ::1 using 1:column with lines
}
GP

pdf_report() { "$vorn" --export-pdf 1 vorn.pdf; }
gnuplot_charts() { gnuplot charts.gp; }

printf '%9s %12s %12s %7s %7s\n' readings "vorn --export-pdf" "gnuplot" ratio pages
for readings in 10000 100000; do
  rm -f kov-history.sqlite
  "$vorn" --export-csv 1 > /dev/null
  sqlite3 kov-history.sqlite "
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $readings - 1)
    INSERT INTO reading (member_id, entry, date, calendar, age, weight, pulse, systolic, diastolic,
                         cholesterol, triglyceride)
    SELECT 1, i % 9 + 1, date('1800-01-01', '+' || i || ' days'), 1, '45', CAST(120 + i % 90 AS TEXT),
           CAST(55 + i % 40 AS TEXT), CAST(100 + i % 80 AS TEXT), CAST(60 + i % 50 AS TEXT),
           CAST(150 + i % 120 AS TEXT), CAST(90 + i % 200 AS TEXT) FROM n;"
  "$vorn" --export-csv 1 readings.csv
  vorn_time=$(median pdf_report)
  gnuplot_time=$(median gnuplot_charts)
  pages=$(pdfinfo vorn.pdf 2> /dev/null | sed -n 's/^Pages: *//p')
  printf '%9d %10s s %10s s %6sx %7s\n' "$readings" "$vorn_time" "$gnuplot_time" \
    "$(awk -v a="$vorn_time" -v b="$gnuplot_time" 'BEGIN { printf "%.2f", a / b }')" "${pages:-?}"
done
echo "goal: 2x or less at both sizes"
