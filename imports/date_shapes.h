#pragma once
// Dates and times as files write them, read by shape: strftime-like
// patterns (%Y %m %d %H %M %S %b %f %z) or "epoch-ms".
#include <optional>
#include <string>
#include <string_view>

namespace kov::imports {

// What a date cell said.
struct ReadStamp {
  std::string date;                     // YYYY-MM-DD
  std::string time;                     // "HH:MM", "HH:MM:SS" or empty
  std::optional<int> utcOffsetMinutes;  // from %z, or the local zone for epoch-ms
};

// The stamp `text` holds when it fits `shape`: %Y four digits; %m, %d and
// %H one or two; %M and %S two; %b a month's name or its first three
// letters (English or German); %f the digits of a fraction of a second
// (dropped); %z "+HHMM", "+HH:MM", "UTC+HHMM" or "Z". A blank in the shape
// stands for one or more blanks. The date must be a calendar date, the
// time of a day. "epoch-ms": milliseconds since 1970 in UTC, given in the
// computer's local time with its offset.
std::optional<ReadStamp> readStamp(std::string_view text, std::string_view shape);

// A time of day standing alone ("8:12", "08:12:30", "08:12:30.250",
// "8:12 PM"): "HH:MM" or "HH:MM:SS", or nothing.
std::optional<std::string> readTimeOfDay(std::string_view text);

// A stamp read in UTC as the local time `offsetMinutes` east of it (the
// date moves with it across midnight), with that offset.
ReadStamp localFromUtc(const ReadStamp& utc, int offsetMinutes);

// "UTC+0100", "+01:00", "-0530", "Z": minutes east of UTC.
std::optional<int> readUtcOffset(std::string_view text);

}  // namespace kov::imports
