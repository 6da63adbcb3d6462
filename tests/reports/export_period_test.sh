#!/bin/bash
# vorn --export-csv and --export-pdf of a period, as a shell runs them: the
# rows of its days alone, the period named on every page of the report,
# and status 2 with the option named for a value that is wrong.
# Usage: export_period_test.sh BIN-DIR
set -u
bin=$1
. "$(dirname "$0")/../support/command_checks.sh"

"$bin/kov-make-demo" "$dir/data" > /dev/null || exit 1
cd "$dir/data" || exit 1
today=$(date +%F)
ago() { date -d "$today -$1 days" +%F; }
# Member 1's log holds 2024-01-15, 04-15, 07-15 and 10-15; three readings
# with times of day are brought in beside them.
printf 'date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride,time,note\r\n' > bp.csv
printf '%s,,,61,128,82,,,07:30,\r\n%s,,,70,136,88,,,21:00,\r\n%s,,,66,140,90,,,08:00,\r\n' \
  "$(ago 3)" "$(ago 3)" "$(ago 100)" >> bp.csv
expect "the readings brought in" 0 "$bin/vorn" --import bp.csv --member 1

rows() { tail -n +2 "$dir/out" | cut -d, -f1 | tr -d '\r' | tr '\n' ' '; }
expect "from one day to another" 0 "$bin/vorn" --export-csv 1 --from 2024-04-15 --to 2024-07-15
[ "$(rows)" = "2024-04-15 2024-07-15 " ] || fail "from/to rows: $(rows)"
expect "up to a day" 0 "$bin/vorn" --export-csv 1 - --to 2024-01-15
[ "$(rows)" = "2024-01-15 " ] || fail "to rows: $(rows)"
expect "the last 30 days" 0 "$bin/vorn" --export-csv 1 --last 30d
[ "$(rows)" = "$(ago 3) $(ago 3) " ] || fail "30 days rows: $(rows)"
expect "the last 12 months into a file" 0 "$bin/vorn" --export-csv 1 "$dir/year.csv" --last 12m
[ "$(tail -n +2 "$dir/year.csv" | wc -l)" = 3 ] || fail "12 months: $(cat "$dir/year.csv")"

# The report: the period on every page, and only its readings.
expect "the report of the last 90 days" 0 "$bin/vorn" --export-pdf 1 "$dir/90.pdf" --last 90d
pages=$(pdfinfo "$dir/90.pdf" | awk '/^Pages:/ { print $2 }')
[ "${pages:-0}" -ge 3 ] || fail "the report has ${pages:-no} pages"
name="Last 90 days: $(ago 89) to $today"
for ((page = 1; page <= ${pages:-0}; page++)); do
  pdftotext -f "$page" -l "$page" "$dir/90.pdf" - | grep -qF "$name" || fail "page $page does not name $name"
done
pdftotext "$dir/90.pdf" - > "$dir/90.txt"
grep -q "Whole history" "$dir/90.txt" || fail "no whole history beside the period"
grep -q "Weekly averages" "$dir/90.txt" || fail "no weekly averages"
! grep -q "2024-04-15\|$(ago 100)" "$dir/90.txt" || fail "a reading outside the period is in the report"
expect "the report from one day to another" 0 "$bin/vorn" --export-pdf 1 "$dir/q2.pdf" --from 2024-04-01 \
  --to 2024-06-30
pdftotext "$dir/q2.pdf" - | grep -q "Period: 2024-04-01 to 2024-06-30" || fail "no period on the report"

# Wrong values: status 2, the option and the value named, nothing written.
while IFS='|' read -r what says args; do
  read -ra words <<< "$args"
  expect "$what" 2 "$bin/vorn" "${words[@]}"
  grep -qF -- "$says" "$dir/err" || fail "$what: '$says' not in: $(cat "$dir/err")"
done << 'CASES'
a day that is not one|--from takes a calendar date as YYYY-MM-DD, not '2024-02-30'|--export-csv 1 --from 2024-02-30
a day typed another way|--to takes a calendar date as YYYY-MM-DD, not '15.04.2024'|--export-pdf 1 x.pdf --to 15.04.2024
from after to|--from 2024-05-01 comes after --to 2024-04-01|--export-csv 1 --from 2024-05-01 --to 2024-04-01
a length without its unit|--last takes a number of days or months|--export-pdf 1 x.pdf --last 90
a length and days|--last and --from or --to do not go together|--export-csv 1 --last 12m --to 2024-01-01
no value|--last needs a value after it|--export-csv 1 out.csv --last
CASES
[ ! -e x.pdf ] && [ ! -e out.csv ] || fail "a file was written for a wrong period"
grep -q "^Usage: vorn" "$dir/err" || fail "no usage after a wrong period"
finish "export period"
