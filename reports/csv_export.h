#pragma once
// A member's history as CSV for a spreadsheet or a doctor's software.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/files.h"
#include "history/period.h"
#include "history/reading.h"
#include "history/units.h"

namespace kov::reports {

// "date", each sign's column in the sign table's order, then "time" and
// "note" (of an imported reading). A sign shown in another unit than its
// own has a column that names the unit: "weight_kg".
std::string csvHeader(const history::DisplayUnits& units = {});
// RFC 4180's line end.
inline constexpr std::string_view kCsvLineEnd = "\r\n";

// One field from UTF-8 text: empty stays empty, a plain decimal number is
// written as a number, anything else is quoted when it must be (a comma, a
// quote, a line break, a blank at either end). Text that a spreadsheet
// would run as a formula (first character = + - @, a tab or a carriage
// return) gets a leading apostrophe, inside quotes.
std::string csvField(std::string_view text);

// The header and one line per reading, in the order given (the store's,
// oldest first). Dates are YYYY-MM-DD, or as typed; typed text is turned
// from the log's code page into UTF-8. Each value is written in the unit
// `units` shows: as kept when it was kept in that unit, else converted and
// rounded as the screens show it. The time and the note of an imported reading
// come last, empty for the readings of the log.
void writeCsv(std::ostream& out, const std::vector<history::Reading>& readings,
              const history::DisplayUnits& units = {});

// Readings handed over one at a time as they are read (the history's
// eachReading), so that an export never holds them all.
using ReadingSource = std::function<void(const std::function<void(const history::Reading&)>&)>;
// The CSV of what `readings` hands over, line by line into `out` as it
// comes; returns how many readings it held.
std::size_t streamCsv(std::ostream& out, const ReadingSource& readings,
                      const history::DisplayUnits& units = {});
// The same in pieces of about 64 kB into `put`.
std::size_t streamCsv(const BytePut& put, const ReadingSource& readings,
                      const history::DisplayUnits& units = {});

// vorn --export-csv N [FILE]: takes in kov.db2 of the data folder, then
// writes member N's history (the readings of `period`) in `units` to FILE (see
// writeExport) or, without FILE or with "-", to `out`. 0 when written; 2
// with a message on `err` for a member that does not exist, a history that
// cannot be read, or a file that cannot be written.
int exportCsv(const std::filesystem::path& dataFolder, int memberNumber,
              const std::optional<std::filesystem::path>& file, std::ostream& out, std::ostream& err,
              const history::Period& period = {}, const history::DisplayUnits& units = {});

}  // namespace kov::reports
