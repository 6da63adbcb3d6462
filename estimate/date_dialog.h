#pragma once
// The current-date dialog of the report: the date the report shows, above
// the two page settings of the print set-up.
#include <cstdint>
#include <optional>
#include <string>

#include "core/suite.h"

namespace kov::estimate {

struct DateDialogValues {
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t year = 0;
  std::int16_t topMargin = 6;
  std::int16_t pageLength = 66;
};

// The date checks: month 1 to 12, day 1 to 31 (whatever the month), a year
// of four digits.
bool reportDateValid(std::int16_t month, std::int16_t day, std::int16_t year);

// "03-07-1989": month and day with two digits, the year as typed.
std::string reportDate(std::int16_t month, std::int16_t day, std::int16_t year);

// Runs the dialog over rows 10 to 24: the valid values the member accepted
// with Enter, or nothing on Esc.
std::optional<DateDialogValues> runDateDialog(Suite& suite);

}  // namespace kov::estimate
