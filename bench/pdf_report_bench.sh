#!/bin/bash
# vorn --export-pdf of a member with 10,000 and 100,000 readings against
# gnuplot drawing the same six charts alone (pdfcairo, one page each) from
# the same readings, in one run: the median of a few runs each, and the
# ratio. Goal: within twice gnuplot's time at both sizes.
# Usage: bench/pdf_report_bench.sh [path/to/vorn] [RUNS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)

vorn=${1:-$(dirname "$0")/../build/bin/vorn}
vorn=$(cd "$(dirname "$vorn")" && pwd)/$(basename "$vorn")
runs=${2:-3}
for tool in sqlite3 gnuplot; do
  command -v "$tool" > /dev/null || "$(dirname "$0")/../scripts/ensure-packages" bench
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
# shellcheck source=bench/member_history.sh
. "$here/member_history.sh"

make_member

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
  fill_history "$vorn" "$readings"
  "$vorn" --export-csv 1 readings.csv
  vorn_time=$(median pdf_report)
  gnuplot_time=$(median gnuplot_charts)
  pages=$(pdfinfo vorn.pdf 2> /dev/null | sed -n 's/^Pages: *//p')
  printf '%9d %10s s %10s s %6sx %7s\n' "$readings" "$vorn_time" "$gnuplot_time" \
    "$(awk -v a="$vorn_time" -v b="$gnuplot_time" 'BEGIN { printf "%.2f", a / b }')" "${pages:-?}"
done
echo "goal: 2x or less at both sizes"
