// The module kov-zones: the date library's zone lookup behind the plain C
// contract of imports/zone_module.h. Nothing but an int leaves it.
#include "imports/zone_module.h"

#include <date/tz.h>

#include <chrono>
#include <string>

extern "C" int kov_zones_offset_v1(const char* zone, int year, int month, int day, int secondsOfDay,
                                   int* minutesEast) noexcept {
  if (zone == nullptr || minutesEast == nullptr || month < 1 || month > 12 || day < 1 || day > 31) return 0;
  const date::year_month_day date{date::year(year), date::month(static_cast<unsigned>(month)),
                                  date::day(static_cast<unsigned>(day))};
  if (!date.ok()) return 0;
  try {
    const date::time_zone* found = date::locate_zone(std::string(zone));
    const date::local_seconds local = date::local_days(date) + std::chrono::seconds(secondsOfDay);
    // Unique, or around a change of clocks: `first` is what held before it.
    const date::local_info info = found->get_info(local);
    *minutesEast =
        static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(info.first.offset).count());
    return 1;
  } catch (...) {
    return 0;  // no zone of that name, no database, or no memory to read it
  }
}
