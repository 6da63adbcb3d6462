#!/bin/sh
# What the history report costs: the time and the peak memory to make the
# PDF of 100, 1,000 and 10,000 readings (one a day), its size and pages.
# Usage: bench/history_report.sh [path/to/history-report-bench]
set -eu

exe=${1:-$(dirname "$0")/../build/bench/history-report-bench}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

printf '%8s %9s %12s %10s %6s\n' readings seconds "peak KiB" "PDF KiB" pages
for count in 100 1000 10000; do
  /usr/bin/time -v "$exe" "$count" "$dir/report.pdf" >/dev/null 2>"$dir/time.txt"
  seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$dir/time.txt")
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$dir/time.txt")
  size=$(( $(wc -c < "$dir/report.pdf") / 1024 ))
  pages=$(pdfinfo "$dir/report.pdf" | sed -n 's/^Pages: *//p')
  printf '%8s %9s %12s %10s %6s\n' "$count" "$seconds" "$peak" "$size" "$pages"
done
