#!/bin/bash
# vorn loads kov-zones, the time zone module, from its own folder and only
# for a file whose rows name a zone. A vorn whose folder lacks the module
# (a copy alone in a scratch folder) refuses such a file in plain words and
# stores nothing, even with the module in the current folder, the data
# folder or LD_LIBRARY_PATH; a file without zones it imports as ever.
# Usage: zone_module_test.sh BIN-DIR FIXTURES
set -u
bin=$1
fixtures=$2
. "$(dirname "$0")/../support/command_checks.sh"

"$bin/kov-make-demo" "$dir/data" > /dev/null || exit 1
cd "$dir" || exit 1
mkdir lone
cp "$bin/vorn" lone/vorn
# Planted where a search would look, never where vorn lies.
cp "$bin/kov-zones.so" "$dir/kov-zones.so"
cp "$bin/kov-zones.so" "$dir/data/kov-zones.so"
"$bin/vorn" data --export-csv 1 > before.csv || fail "no export before"

expect "zones without the module" 2 env LD_LIBRARY_PATH="$bin" lone/vorn data --import "$fixtures/omron-connect.csv" \
  --member 1
[ "$(cat "$dir/err")" = "vorn: the time zone reader kov-zones is missing - reinstall the suite; nothing was imported" ] ||
  fail "the missing module is not told: $(cat "$dir/err")"
"$bin/vorn" data --export-csv 1 | cmp -s - before.csv || fail "the refused import stored readings"

expect "no zones without the module" 0 lone/vorn data --import "$fixtures/withings-bp.csv" --member 1
grep -q "^3 readings new, 0 already there (skipped), 0 rows rejected$" "$dir/out" || fail "counts: $(cat "$dir/out")"
"$bin/vorn" data --export-csv 1 | grep -q '^2025-10-02,,,64,121,79,,,07:34:49,after the walk' ||
  fail "the reading imported without the module is not in the export"

# With the module beside it, each row's zone gives its offset.
expect "zones with the module" 0 "$bin/vorn" data --import "$fixtures/omron-connect.csv" --member 1
grep -q "^2 readings new, 0 already there (skipped), 0 rows rejected$" "$dir/out" || fail "counts: $(cat "$dir/out")"
"$bin/vorn" data --export-csv 1 | grep -q '^2024-11-21,,,70,132,84,,,11:40,' ||
  fail "the reading with a zone is not in the export"

finish "zone module"
