#pragma once
// The history's calendar dates, "YYYY-MM-DD", read and written through
// <chrono>'s calendar, which knows the months and the leap years.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kov::history {

// The day of "YYYY-MM-DD" (four digits, two, two); nothing when the text
// is another form or no day of the Gregorian calendar (2023-02-29).
std::optional<std::chrono::year_month_day> calendarDay(std::string_view isoDate);

// "YYYY-MM-DD" of a day of the years 0 to 9999.
std::string isoText(std::chrono::year_month_day day);

// The last day a reading may have, "YYYY-MM-DD": a day after `now` by the
// local clock (a device's clock may run a little ahead, a slip of a year
// or a century may not).
std::string latestReadingDate(std::chrono::system_clock::time_point now);

}  // namespace kov::history
