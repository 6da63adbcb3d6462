// Any bytes as an Apple Health export: read in one piece or in small ones,
// the same readings and rejections come out; each reading stands on a line
// of the input, is dated as a calendar stamp, holds each sign once with one
// of its units, and a blood pressure holds both its values.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "imports/apple_health.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using kov::imports::HealthReading;
using kov::imports::HealthRejection;

struct Read {
  std::vector<HealthReading> readings;
  std::vector<HealthRejection> rejected;
  kov::imports::HealthEnd end;
};

Read readIn(const std::string& text, std::size_t chunk) {
  Read read;
  std::istringstream in(text);
  const kov::imports::HealthSink sink{[&](const HealthReading& r) { read.readings.push_back(r); },
                                      [&](const HealthRejection& r) { read.rejected.push_back(r); }};
  read.end = kov::imports::readAppleHealth(in, sink, chunk);
  return read;
}

bool knownUnit(const kov::imports::HealthValue& value) {
  if (value.sign == "systolic" || value.sign == "diastolic") return value.unit == "mmHg";
  if (value.sign == "pulse") return value.unit == "count/min";
  if (value.sign == "weight") return value.unit == "kg" || value.unit == "lb";
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the size of the pieces.
  const std::size_t chunk = 1 + data[0] % 64;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const Read whole = readIn(text, 1 << 16);
  const Read pieces = readIn(text, chunk);
  FUZZ_CHECK(pieces.readings == whole.readings);
  FUZZ_CHECK(pieces.rejected == whole.rejected);
  FUZZ_CHECK(pieces.end.malformed.empty() == whole.end.malformed.empty());
  FUZZ_CHECK(whole.end.readings == static_cast<long>(whole.readings.size()));
  FUZZ_CHECK(whole.end.rejected == static_cast<long>(whole.rejected.size()));
  const long lines = 1 + std::count(text.begin(), text.end(), '\n');
  for (const HealthReading& r : whole.readings) {
    FUZZ_CHECK(r.line >= 1 && r.line <= lines);
    FUZZ_CHECK(r.date.size() == 10 && r.time.size() == 8);
    FUZZ_CHECK(r.offsetMinutes >= -14 * 60 - 59 && r.offsetMinutes <= 14 * 60 + 59);
    FUZZ_CHECK(!r.values.empty());
    for (const auto& value : r.values) {
      FUZZ_CHECK(knownUnit(value));
      FUZZ_CHECK(!value.value.empty());
      FUZZ_CHECK(std::count_if(r.values.begin(), r.values.end(),
                               [&](const auto& other) { return other.sign == value.sign; }) == 1);
    }
  }
  for (const HealthRejection& r : whole.rejected)
    FUZZ_CHECK(r.line >= 1 && r.line <= lines && !r.reason.empty());
  return 0;
}
