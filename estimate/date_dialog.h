#pragma once
// The current-date dialog of the report: the date the report shows, above
// the two page settings of the print set-up.
#include <cstdint>
#include <string>

#include "core/suite.h"

namespace kov::estimate {

struct DateDialogValues {
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t year = 0;
  std::int16_t topMargin = 6;
  std::int16_t pageLength = 66;
  std::string status = "okay  ";  // "okay  ", "e-date", "e-page" or "e-both"
};

// The date checks: month 1 to 12, day 1 to 31 (whatever the month), a year
// of four digits.
bool reportDateValid(std::int16_t month, std::int16_t day, std::int16_t year);

// "03-07-1989": month and day with two digits, the year as typed.
std::string reportDate(std::int16_t month, std::int16_t day, std::int16_t year);

// Runs the dialog over rows 10 to 24. True when the member accepted valid
// values with Enter (suite.keyName "enter    "); false on Esc.
bool runDateDialog(Suite& suite, DateDialogValues& values);

}  // namespace kov::estimate
