# Sourced by the benchmarks: the folder they measure in, made in the
# current directory.

# kov.db2 of one member, Anna Smith, with one dated log entry.
make_member() {
  python3 - << 'PY'
record = bytearray(b" " * 774)
record[0:1] = b"r"
record[2:7] = b"Smith"
record[22:26] = b"Anna"
record[37:38] = b"f"
record[513:513 + 29] = b" 1 11799 45150 70120 80200150"
open("kov.db2", "wb").write(bytes(record))
PY
}

# The member's history made by VORN (its take-in of the log), then READINGS
# less one more readings straight into the file, a day apart.
fill_history() {
  local vorn=$1 readings=$2
  "$vorn" --export-csv 1 > /dev/null
  sqlite3 kov-history.sqlite "
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $readings - 1)
    INSERT INTO reading (member_id, entry, date, calendar, age, weight, pulse, systolic, diastolic,
                         cholesterol, triglyceride)
    SELECT 1, i % 9 + 1, date('1800-01-01', '+' || i || ' days'), 1, '45', CAST(120 + i % 90 AS TEXT),
           CAST(55 + i % 40 AS TEXT), CAST(100 + i % 80 AS TEXT), CAST(60 + i % 50 AS TEXT),
           CAST(150 + i % 120 AS TEXT), CAST(90 + i % 200 AS TEXT) FROM n;"
}
