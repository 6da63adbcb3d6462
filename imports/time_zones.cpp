#include "imports/time_zones.h"

#include <date/tz.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>

namespace kov::imports {
namespace {

int numberAt(std::string_view text, std::size_t at, std::size_t count) {
  int number = 0;
  if (at + count <= text.size()) std::from_chars(text.data() + at, text.data() + at + count, number);
  return number;
}

// Only what zone names are made of: a file's cell never names a path.
bool mayBeZoneName(std::string_view zone) {
  return !zone.empty() && zone.size() < 64 && zone.find("..") == std::string_view::npos &&
         zone.front() != '/' && std::all_of(zone.begin(), zone.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                  c == '_' || c == '-' || c == '+';
         });
}

}  // namespace

std::optional<int> offsetInZone(std::string_view zone, std::string_view date, std::string_view time) {
  if (!mayBeZoneName(zone)) return std::nullopt;
  const date::year_month_day day{date::year(numberAt(date, 0, 4)),
                                 date::month(static_cast<unsigned>(numberAt(date, 5, 2))),
                                 date::day(static_cast<unsigned>(numberAt(date, 8, 2)))};
  if (!day.ok()) return std::nullopt;
  const auto clock = time.empty() ? std::chrono::seconds(12 * 3600)
                                  : std::chrono::hours(numberAt(time, 0, 2)) +
                                        std::chrono::minutes(numberAt(time, 3, 2)) +
                                        std::chrono::seconds(time.size() > 5 ? numberAt(time, 6, 2) : 0);
  try {
    const date::time_zone* found = date::locate_zone(std::string(zone));
    const date::local_seconds local = date::local_days(day) + clock;
    // Unique, or around a change of clocks: `first` is what held before it.
    const date::local_info info = found->get_info(local);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::minutes>(info.first.offset).count());
  } catch (const std::exception&) {
    return std::nullopt;  // no zone of that name, or no database
  }
}

}  // namespace kov::imports
