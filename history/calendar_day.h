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

}  // namespace kov::history
