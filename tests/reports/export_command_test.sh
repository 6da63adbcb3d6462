#!/bin/bash
# vorn --export-csv and --export-pdf as a shell runs them: no terminal, the data folder the menu
# would use, status 2 and a message for what cannot be done.
# Usage: export_command_test.sh BIN-DIR
set -u
bin=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failures=0
expect() {  # expect WHAT STATUS COMMAND...
  local what=$1 want=$2
  shift 2
  "$@" > "$dir/out" 2> "$dir/err" < /dev/null
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAIL: $what: status $got, wanted $want; stderr: $(cat "$dir/err")"
    failures=$((failures + 1))
  fi
}

"$bin/kov-make-demo" "$dir/data" > /dev/null || exit 1
cd "$dir/data" || exit 1
expect "member 1 to standard output" 0 "$bin/vorn" --export-csv 1
head -n 1 "$dir/out" | grep -q '^date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride' ||
  { echo "FAIL: no header on standard output"; failures=$((failures + 1)); }
[ "$(wc -l < "$dir/out")" -gt 1 ] || { echo "FAIL: no readings for member 1"; failures=$((failures + 1)); }
expect "member 1 into a file" 0 "$bin/vorn" --export-csv 1 "$dir/anna.csv"
cmp -s "$dir/anna.csv" <("$bin/vorn" --export-csv 1) || { echo "FAIL: the file differs"; failures=$((failures + 1)); }
expect "no such member" 2 "$bin/vorn" --export-csv 99
grep -q "no member 99" "$dir/err" || { echo "FAIL: no message for member 99"; failures=$((failures + 1)); }
expect "not a number" 2 "$bin/vorn" --export-csv one
expect "no number" 2 "$bin/vorn" --export-csv
expect "too many arguments" 2 "$bin/vorn" --export-csv 1 a.csv b.csv
expect "a folder that is not there" 2 "$bin/vorn" --export-csv 1 "$dir/none/a.csv"
# The report is made by the PDF maker beside vorn, which takes its place:
# its status and its reason are vorn's.
expect "the report of member 1" 0 "$bin/vorn" --export-pdf 1 "$dir/anna.pdf"
[ "$(head -c 5 "$dir/anna.pdf")" = "%PDF-" ] || { echo "FAIL: no PDF written"; failures=$((failures + 1)); }
# "-" is standard output through kov-pdf too; a device is never replaced.
expect "the report to standard output" 0 "$bin/vorn" --export-pdf 1 -
[ "$(head -c 5 "$dir/out")" = "%PDF-" ] || { echo "FAIL: no PDF on standard output"; failures=$((failures + 1)); }
[ ! -e ./- ] || { echo "FAIL: a file named - was made"; failures=$((failures + 1)); }
expect "the report over a device" 2 "$bin/vorn" --export-pdf 1 /dev/null
grep -q "/dev/null is not a regular file" "$dir/err" || { echo "FAIL: no reason for /dev/null"; failures=$((failures + 1)); }
expect "the report of no such member" 2 "$bin/vorn" --export-pdf 99 "$dir/none.pdf"
grep -q "^vorn: there is no member 99" "$dir/err" || { echo "FAIL: no reason for member 99"; failures=$((failures + 1)); }
[ ! -e "$dir/none.pdf" ] || { echo "FAIL: a report of no member"; failures=$((failures + 1)); }
expect "a report into a folder that is not there" 2 "$bin/vorn" --export-pdf 1 "$dir/none/a.pdf"
grep -q "cannot be written" "$dir/err" || { echo "FAIL: no reason for the missing folder"; failures=$((failures + 1)); }
cd "$dir" && expect "no kov.db2 in the data folder" 2 env HOME="$dir/home" XDG_DATA_HOME= "$bin/vorn" --export-csv 1
[ "$failures" = 0 ] && echo "export command: all cases pass"
exit $((failures > 0))
