#pragma once
// From a log entry to a reading: the rules of what the history keeps.
#include <optional>
#include <string>
#include <string_view>

#include "core/log_entry.h"
#include "history/reading.h"

namespace kov::history {

// "YYYY-MM-DD" when the month, day and year fields (as typed, blanks
// around them allowed) make a date of the Gregorian calendar with a
// four-digit year; nothing otherwise (a two-digit or blank year, 2/30,
// 2/29 of a year that is not a leap year...).
std::optional<std::string> calendarDate(std::string_view month, std::string_view day, std::string_view year);

// The reading an entry holds, or nothing for an empty entry (a blank
// month). Its id is 0; the signs are kept as typed, trimmed.
std::optional<Reading> readingOf(const LogEntry& entry);

// `text` without its leading and trailing blanks.
std::string trimmed(std::string_view text);

}  // namespace kov::history
