#!/bin/bash
# vorn --import as a shell runs it: the folder named first, the summary on
# standard output, exit status 0, 1 or 2, and a dry run that writes nothing.
# Usage: import_command_test.sh BIN-DIR FIXTURES
set -u
bin=$1
fixtures=$2
. "$(dirname "$0")/../support/command_checks.sh"

"$bin/kov-make-demo" "$dir/data" > /dev/null || exit 1
cd "$dir" || exit 1
"$bin/vorn" data --export-csv 1 > before.csv || fail "no export before"

expect "a dry run" 0 "$bin/vorn" data --import "$fixtures/withings-bp.csv" --member 1 --dry-run
grep -q "Withings Health Mate blood pressure" "$dir/out" || fail "the format is not named: $(cat "$dir/out")"
grep -q "^3 readings would be new" "$dir/out" || fail "dry-run counts: $(cat "$dir/out")"
"$bin/vorn" data --export-csv 1 | cmp -s - before.csv || fail "the dry run wrote readings"

expect "an import" 0 "$bin/vorn" data --import "$fixtures/withings-bp.csv" --member 1
grep -q "^3 readings new, 0 already there (skipped), 0 rows rejected$" "$dir/out" || fail "counts: $(cat "$dir/out")"
expect "the same file again" 0 "$bin/vorn" data --import "$fixtures/withings-bp.csv" --member 1
grep -q "^0 readings new, 3 already there (skipped)" "$dir/out" || fail "second import: $(cat "$dir/out")"
"$bin/vorn" data --export-csv 1 | grep -q '^2025-10-02,,,64,121,79,,,07:34:49,after the walk' ||
  fail "the imported reading is not in the export"

# Apple Health's export, known from its start and read as XML.
expect "an Apple Health export" 1 "$bin/vorn" data --import "$fixtures/apple-export.xml" --member 1
grep -q "Apple Health (export.xml)" "$dir/out" || fail "the XML is not named: $(cat "$dir/out")"
grep -q "^6 readings new, 0 already there (skipped), 3 rows rejected$" "$dir/out" ||
  fail "Apple counts: $(cat "$dir/out")"
grep -q "^line 19: body mass in 'st', not kg or lb$" "$dir/out" || fail "no Apple line told: $(cat "$dir/out")"
"$bin/vorn" data --export-csv 1 | grep -q '^2020-11-06,,,,124,81,,,21:30:05,' || fail "no Apple reading exported"
expect "a map for an XML file" 2 "$bin/vorn" data --import "$fixtures/apple-export.xml" --member 1 --map a=pulse
grep -q "are for CSV files" "$dir/err" || fail "no message for --map on XML: $(cat "$dir/err")"

printf 'date,systolic,diastolic\n2025-01-01,120,80\n2025-01-02,120,260\n' > bad.csv
expect "a rejected row" 1 "$bin/vorn" data --import bad.csv --member 1
grep -q "^line 3: diastolic 260 is outside 20-200 mmHg$" "$dir/out" || fail "no line told: $(cat "$dir/out")"

expect "no such file" 2 "$bin/vorn" data --import none.csv --member 1
grep -q "none.csv cannot be read" "$dir/err" || fail "no message for a missing file: $(cat "$dir/err")"
printf 'date,systolic,diastolic\n2025-01-01,120,80\n' | "$bin/vorn" data --import /dev/stdin --member 1 \
  > "$dir/out" 2> "$dir/err"
[ $? = 2 ] && grep -q "not a pipe" "$dir/err" || fail "a pipe was not refused: $(cat "$dir/err")"
expect "no member" 2 "$bin/vorn" data --import bad.csv
expect "a forced format that does not fit" 2 "$bin/vorn" data --import bad.csv --member 1 --format omron-connect
grep -q "is missing" "$dir/err" || fail "no missing columns told: $(cat "$dir/err")"
expect "the folder before --export-pdf" 0 "$bin/vorn" data --export-pdf 1 "$dir/anna.pdf"
[ -s "$dir/anna.pdf" ] || fail "no PDF"

finish "import command"
