#pragma once
// Apple Health's export.xml, read as a stream: blood pressures (a
// correlation of one systolic and one diastolic record), heart rates and
// body masses, each value with its unit as the file gives it. Memory grows
// with the blood-pressure records alone, never with the file.
#include <cstddef>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace kov::imports {

// One value of a reading: the sign's name ("systolic", "diastolic",
// "pulse", "weight"), the number as written and its unit.
struct HealthValue {
  std::string_view sign;
  std::string value;
  std::string unit;
  bool operator==(const HealthValue&) const = default;
};

// One reading with the line of the element it came from.
struct HealthReading {
  long line = 0;
  std::string date;       // YYYY-MM-DD
  std::string time;       // HH:MM:SS
  int offsetMinutes = 0;  // east of UTC, as the stamp says
  std::vector<HealthValue> values;
  bool operator==(const HealthReading&) const = default;
};

// A record that is no reading, and why ("a blood-pressure correlation
// needs one systolic and one diastolic record").
struct HealthRejection {
  long line = 0;
  std::string reason;
  bool operator==(const HealthRejection&) const = default;
};

// Where the readings go as they are found: each heart rate and body mass
// at once; the blood pressures that stand alone, outside a correlation,
// at the end, once it is known which of them a correlation holds too.
struct HealthSink {
  std::function<void(const HealthReading&)> reading;
  std::function<void(const HealthRejection&)> rejected;
};

// How reading the file ended.
struct HealthEnd {
  long readings = 0;
  long rejected = 0;
  // Not empty when the file is no well-formed XML ("line 7: mismatched
  // tag"); what came before that point was passed on.
  std::string malformed;
  bool operator==(const HealthEnd&) const = default;
};

// Reads export.xml from `in`, `chunk` bytes at a time.
HealthEnd readAppleHealth(std::istream& in, const HealthSink& sink, std::size_t chunk = 1 << 16);

// True when `start` (the first bytes of a file) looks like an Apple
// Health export.
bool looksLikeAppleHealth(std::string_view start);

}  // namespace kov::imports
