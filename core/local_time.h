#pragma once
// The local clock as the names of files and the dates of reports read it.
#include <chrono>
#include <string>

namespace kov {

// Now by the local clock, formatted by strftime's `format` ("%Y-%m-%d").
std::string localTimeText(const char* format);

// Today by the local clock.
std::chrono::year_month_day localDate();

}  // namespace kov
