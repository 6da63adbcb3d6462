#!/bin/sh
# What an import costs: 100,000 rows of blood pressure, pulse and weight
# (four a day) through vorn --import into a history, against sqlite3's own
# .import of the same rows into a bare table; then the same file again
# (every row known). Prints the seconds of each and the ratio.
# Usage: bench/import_bench.sh [BIN-DIR] [ROWS]
set -eu

bin=${1:-$(dirname "$0")/../build/bin}
rows=${2:-100000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

python3 - "$rows" > "$dir/rows.csv" <<'PY'
import datetime, sys
n = int(sys.argv[1])
start = datetime.datetime(1950, 1, 1, 6, 0)
print("date,time,systolic,diastolic,pulse,weight (kg),note")
for i in range(n):
    t = start + datetime.timedelta(hours=6 * i)
    print(f"{t:%Y-%m-%d},{t:%H:%M},{110 + i % 40},{70 + i % 25},{55 + i % 30},{60 + (i % 200) / 10},")
PY
"$bin/kov-make-demo" "$dir/data" > /dev/null

seconds() {  # seconds COMMAND...: the wall-clock time it took
  start=$(date +%s.%N)
  "$@" > "$dir/out" 2> "$dir/err" || { tail -n 3 "$dir/out" "$dir/err" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

vorn=$(seconds "$bin/vorn" "$dir/data" --import "$dir/rows.csv" --member 1)
tail -n 1 "$dir/out"
again=$(seconds "$bin/vorn" "$dir/data" --import "$dir/rows.csv" --member 1)
tail -n 1 "$dir/out"
plain=$(seconds sqlite3 "$dir/plain.sqlite" ".import --csv $dir/rows.csv reading")

printf '%-34s %8s\n' "rows" "$rows"
printf '%-34s %8.2f\n' "vorn --import (s)" "$vorn"
printf '%-34s %8.2f\n' "vorn --import again, all known (s)" "$again"
printf '%-34s %8.2f\n' "sqlite3 .import (s)" "$plain"
printf '%-34s %8.1f\n' "ratio" "$(echo "$vorn / $plain" | bc -l)"
