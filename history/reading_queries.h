#pragma once
// The queries that read the History screen's list a page at a time, within
// a period or not: built in one place, so that a test can ask SQLite how it
// runs them (through the index, never a sort of the whole list).
#include <string>

namespace kov::history::queries {

// The list's two parts: the undated readings by number, the dated ones by
// date, time of day, entry and number.
enum class Part { Undated, Dated };
enum class Way { Down, Up };  // down the list (older) or up it (newer)

// Binds: the member; with `inPeriod` (dated part only) the first and the
// last day searched (kOpenStart / kOpenEnd for an open end of the period;
// the day of the reading a page follows on its side); with `fromReading`
// the reading's date, time, entry and id (its id alone in the undated
// part); the count.
std::string pageQuery(Part part, Way way, bool fromReading, bool inPeriod);
// Binds: the member; with `inPeriod` the period's first and last day.
std::string countQuery(bool inPeriod);

// What an open end of a period is bound as: before and after every date.
inline constexpr const char* kOpenStart = "";
inline constexpr const char* kOpenEnd = "~";

}  // namespace kov::history::queries
