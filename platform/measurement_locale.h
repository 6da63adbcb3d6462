#pragma once
// The way of measuring of the user's locale (LC_MEASUREMENT).
#include <string>

namespace kov {

// Whether the locale `name` measures in metric units; "" is the user's
// locale as LC_ALL, LC_MEASUREMENT and LANG set it. The C and POSIX
// locales, which name no country, and a locale the system does not have,
// measure as the suite's log does: in pounds and mg/dL.
bool localeMeasuresMetric(const std::string& name = "");

}  // namespace kov
