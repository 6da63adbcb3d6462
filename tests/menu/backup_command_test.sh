#!/bin/bash
# vorn --backup and --restore as a shell runs them: a round trip gives the
# same kov.db2 bytes and the same CSV export, a folder that holds data is
# refused, and what cannot be done ends with status 2 and a message.
# Usage: backup_command_test.sh BIN-DIR
set -u
bin=$1
. "$(dirname "$0")/../support/command_checks.sh"

"$bin/kov-make-demo" "$dir/data" > /dev/null || exit 1
cd "$dir/data" || exit 1
# Imported readings too: a time, an offset, a note, a value in kg.
printf 'date,time,weight (kg),systolic,diastolic,note\n2025-03-01T07:15:30+0100,,71.35,121,79,"after a run, tired"\n' \
  > "$dir/in.csv"
"$bin/vorn" --import "$dir/in.csv" --member 1 > /dev/null || exit 1
"$bin/vorn" --export-csv 1 > "$dir/before.csv" || exit 1
grep -q '07:15:30,"after a run, tired"' "$dir/before.csv" || fail "the imported reading is not exported"
cp kov.db2 "$dir/kov.db2.before"

mask=$(umask)
umask 077
expect "a backup" 0 "$bin/vorn" --backup "$dir/fit.kovb"
umask "$mask"
[ "$(stat -c %a "$dir/fit.kovb")" = 600 ] || fail "the backup is not as private as the umask says"
expect "a backup over a file" 2 "$bin/vorn" --backup "$dir/fit.kovb"
grep -q "is there already" "$dir/err" || fail "no message for a backup over a file"

expect "a restore into a new folder" 0 "$bin/vorn" --restore "$dir/fit.kovb" "$dir/new/data"
cmp -s kov.db2 "$dir/new/data/kov.db2" || fail "kov.db2 differs after the round trip"
(cd "$dir/new/data" && "$bin/vorn" --export-csv 1 > "$dir/after.csv") || fail "no export after the restore"
cmp -s "$dir/before.csv" "$dir/after.csv" || fail "the CSV export differs after the round trip"

cd "$dir" || exit 1
expect "a backup of a named folder" 0 "$bin/vorn" data --backup "$dir/named.kovb"
cd "$dir/data" || exit 1
expect "its restore" 0 "$bin/vorn" --restore "$dir/named.kovb" "$dir/named"
cmp -s kov.db2 "$dir/named/kov.db2" || fail "kov.db2 differs after the round trip of a named folder"

mkdir "$dir/empty"
expect "a restore into an empty folder" 0 "$bin/vorn" --restore "$dir/fit.kovb" "$dir/empty"
expect "a restore into a folder with data" 2 "$bin/vorn" --restore "$dir/fit.kovb" "$dir/data"
grep -q "holds files already" "$dir/err" || fail "no message for a folder with data"
cmp -s kov.db2 "$dir/kov.db2.before" || fail "the refused restore changed the folder"
expect "a restore of no backup" 2 "$bin/vorn" --restore "$dir/before.csv" "$dir/other"
grep -q "is no backup of the fitness suite" "$dir/err" || fail "no message for a file that is no backup"
[ ! -e "$dir/other" ] || fail "a refused restore left a folder"
finish "backup command"
