#!/bin/bash
# vorn --export-csv and --export-pdf as a shell runs them: no terminal, the data folder the menu
# would use, status 2 and a message for what cannot be done.
# Usage: export_command_test.sh BIN-DIR
set -u
bin=$1
# The locale that names no country: the log's units unless told otherwise.
export LC_ALL=C
. "$(dirname "$0")/../support/command_checks.sh"

"$bin/kov-make-demo" "$dir/data" > /dev/null || exit 1
cd "$dir/data" || exit 1
expect "member 1 to standard output" 0 "$bin/vorn" --export-csv 1
head -n 1 "$dir/out" | grep -q '^date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride' ||
  fail "no header on standard output"
[ "$(wc -l < "$dir/out")" -gt 1 ] || fail "no readings for member 1"
expect "member 1 into a file" 0 "$bin/vorn" --export-csv 1 "$dir/anna.csv"
cmp -s "$dir/anna.csv" <("$bin/vorn" --export-csv 1) || fail "the file differs"
# Standard output that takes nothing (a full disk) is a failure, said once.
if [ -w /dev/full ]; then
  "$bin/vorn" --export-csv 1 > /dev/full 2> "$dir/err"
  [ $? = 2 ] || fail "a full standard output was not a failure"
  [ "$(grep -c 'standard output cannot be written' "$dir/err")" = 1 ] || fail "no word of the full output: $(cat "$dir/err")"
fi
expect "no such member" 2 "$bin/vorn" --export-csv 99
grep -q "no member 99" "$dir/err" || fail "no message for member 99"
expect "not a number" 2 "$bin/vorn" --export-csv one
expect "no number" 2 "$bin/vorn" --export-csv
expect "too many arguments" 2 "$bin/vorn" --export-csv 1 a.csv b.csv
expect "a folder that is not there" 2 "$bin/vorn" --export-csv 1 "$dir/none/a.csv"
# The units: the data folder's choice, which --units overrides; the US
# columns keep today's names and bytes.
expect "member 1 in metric units" 0 "$bin/vorn" --export-csv 1 --units metric
head -n 1 "$dir/out" | grep -q '^date,age,weight_kg,pulse,systolic,diastolic,cholesterol_mmol_l,triglyceride_mmol_l,' ||
  fail "no metric header"
cp "$dir/out" "$dir/metric.csv"
printf 'weight=kg\ncholesterol=mmol/L\ntriglyceride=mmol/L\n' > kov-suite.cnf
expect "the folder's metric units" 0 "$bin/vorn" --export-csv 1
cmp -s "$dir/out" "$dir/metric.csv" || fail "the folder's units are not followed"
expect "--units us over the folder's" 0 "$bin/vorn" --export-csv 1 "$dir/us.csv" --units us
cmp -s "$dir/us.csv" "$dir/anna.csv" || fail "the US CSV is not today's"
expect "a unit system there is not" 2 "$bin/vorn" --export-csv 1 --units imperial
grep -q "takes us or metric, not 'imperial'" "$dir/err" || fail "no reason for --units imperial"
printf 'weight=stone\n' > kov-suite.cnf
expect "a garbled settings file" 0 "$bin/vorn" --export-csv 1
grep -q "^vorn: kov-suite.cnf: weight 'stone' is not lb or kg" "$dir/err" || fail "no word of the garbled file"
rm kov-suite.cnf
# The report is made by the PDF maker beside vorn, which takes its place:
# its status and its reason are vorn's.
expect "the report of member 1" 0 "$bin/vorn" --export-pdf 1 "$dir/anna.pdf"
[ "$(head -c 5 "$dir/anna.pdf")" = "%PDF-" ] || fail "no PDF written"
# "-" is standard output through kov-pdf too; a device is never replaced.
expect "the report to standard output" 0 "$bin/vorn" --export-pdf 1 -
[ "$(head -c 5 "$dir/out")" = "%PDF-" ] || fail "no PDF on standard output"
[ ! -e ./- ] || fail "a file named - was made"
expect "the report over a device" 2 "$bin/vorn" --export-pdf 1 /dev/null
grep -q "/dev/null is not a regular file" "$dir/err" || fail "no reason for /dev/null"
expect "the report in metric units" 0 "$bin/vorn" --export-pdf 1 "$dir/metric.pdf" --units metric
if command -v pdftotext > /dev/null; then
  pdftotext "$dir/metric.pdf" - | grep -q "Weight (kg)" || fail "the metric report names no kg"
fi
expect "the report of no such member" 2 "$bin/vorn" --export-pdf 99 "$dir/none.pdf"
grep -q "^vorn: there is no member 99" "$dir/err" || fail "no reason for member 99"
[ ! -e "$dir/none.pdf" ] || fail "a report of no member"
expect "a report into a folder that is not there" 2 "$bin/vorn" --export-pdf 1 "$dir/none/a.pdf"
grep -q "cannot be written" "$dir/err" || fail "no reason for the missing folder"
cd "$dir" && expect "no kov.db2 in the data folder" 2 env HOME="$dir/home" XDG_DATA_HOME= "$bin/vorn" --export-csv 1
finish "export command"
