#include "history/reading_row.h"

namespace kov::history {

const char* const kReadingColumns =
    "id, date, calendar, age, weight, pulse, systolic, diastolic, cholesterol, triglyceride, time, "
    "utc_offset, "
    "note, source_format, source_file, weight_unit, cholesterol_unit, triglyceride_unit, entry, edited";

Reading readingAt(const sql::Statement& row, int first) {
  Reading r;
  r.id = row.integer(first);
  r.date = row.text(first + 1);
  r.calendarDate = row.integer(first + 2) != 0;
  for (std::size_t s = 0; s < kSignCount; ++s) r.text[s] = row.text(first + 3 + static_cast<int>(s));
  r.time = row.text(first + 10);
  if (!row.isNull(first + 11)) r.utcOffsetMinutes = static_cast<int>(row.integer(first + 11));
  r.note = row.text(first + 12);
  r.sourceFormat = row.text(first + 13);
  r.sourceFile = row.text(first + 14);
  int column = first + 15;
  for (const Sign sign : kSignsWithUnit) r.unit[static_cast<std::size_t>(sign)] = row.text(column++);
  r.entry = static_cast<int>(row.integer(column));
  r.edited = row.integer(column + 1) != 0;
  return r;
}

const char* const kImportedColumns =
    "date, calendar, time, utc_offset, note, source_format, source_file, age, weight, pulse, systolic, "
    "diastolic, cholesterol, triglyceride, weight_unit, cholesterol_unit, triglyceride_unit";

void bindImported(sql::Statement& statement, const Reading& reading, int first) {
  statement.bindLasting(first, reading.date).bind(first + 1, std::int64_t{1});
  if (!reading.time.empty()) statement.bindLasting(first + 2, reading.time);
  if (reading.utcOffsetMinutes) statement.bind(first + 3, std::int64_t{*reading.utcOffsetMinutes});
  statement.bindLasting(first + 4, reading.note).bindLasting(first + 5, reading.sourceFormat);
  statement.bindLasting(first + 6, reading.sourceFile);
  for (std::size_t s = 0; s < kSignCount; ++s)
    statement.bindLasting(first + 7 + static_cast<int>(s), reading.text[s]);
  int column = first + 14;
  for (const Sign sign : kSignsWithUnit) {
    const std::string& unit = reading.unitOf(sign);
    if (!unit.empty()) statement.bindLasting(column, unit);
    ++column;
  }
}

}  // namespace kov::history
