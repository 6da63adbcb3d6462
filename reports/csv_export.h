#pragma once
// A member's history as CSV for a spreadsheet or a doctor's software.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "history/reading.h"

namespace kov::reports {

inline constexpr std::string_view kCsvHeader =
    "date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride,time,note";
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
// from the log's code page into UTF-8. Values kept in another unit are
// written in the sign's own. The time and the note of an imported reading
// come last, empty for the readings of the log.
void writeCsv(std::ostream& out, const std::vector<history::Reading>& readings);

// vorn --export-csv N [FILE]: takes in kov.db2 of the data folder, then
// writes member N's history to FILE (made whole beside it, then renamed
// into place) or, without FILE, to `out`. 0 when written; 2 with a message
// on `err` for a member that does not exist, a history that cannot be read,
// or a file that cannot be written.
int exportCsv(const std::filesystem::path& dataFolder, int memberNumber,
              const std::optional<std::filesystem::path>& file, std::ostream& out, std::ostream& err);
// The same, to standard output without FILE.
int exportCsv(const std::filesystem::path& dataFolder, int memberNumber,
              const std::optional<std::filesystem::path>& file, std::ostream& err);

}  // namespace kov::reports
