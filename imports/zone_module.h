#pragma once
// kov-zones, the module that reads IANA time zones, as the imports load it
// beside the running program. It links Howard Hinnant's date library and,
// with it, the shared C++ runtime, while each program carries its own: so
// only plain C crosses, never a C++ type or an exception.
//
// The name of each function carries the version of its contract: a module
// of another contract lacks it and is refused as not the suite's.

extern "C" {

// 1, with `*minutesEast` set to the offset from UTC in force in `zone`
// (as the IANA database names it: "Europe/Berlin") at the local time
// `secondsOfDay` after midnight of year-month-day; 0 when no zone has that
// name, the date is no calendar date, or the system has no zone database.
// A local time that a change of clocks skipped or saw twice takes the
// offset in force before the change.
__attribute__((visibility("default"))) int kov_zones_offset_v1(const char* zone, int year, int month, int day,
                                                               int secondsOfDay, int* minutesEast) noexcept;

}  // extern "C"
