// Any bytes as an Apple Health export: read in one piece or in small ones,
// the same readings and rejections come out, or it breaks off both ways; each
// reading stands on a line of the input, carries its date, time and
// offset, and holds only the signs of the export, each in a unit it keeps.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "imports/apple_health.h"
#include "imports/import_error.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using kov::history::Sign;
using kov::imports::ImportedReading;
using kov::imports::RejectedRow;

struct Read {
  std::vector<ImportedReading> readings;
  std::vector<RejectedRow> rejected;
  bool broken = false;
};

Read readIn(const std::string& text, std::size_t chunk) {
  Read read;
  std::istringstream in(text);
  const auto rows = kov::imports::openAppleHealth(in, chunk);
  try {
    while (auto row = rows->next()) {
      if (auto* reading = std::get_if<ImportedReading>(&*row)) read.readings.push_back(*reading);
      if (auto* rejected = std::get_if<RejectedRow>(&*row)) read.rejected.push_back(*rejected);
    }
  } catch (const kov::imports::ImportError&) {
    read.broken = true;
  }
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the size of the pieces.
  const std::size_t chunk = 1 + data[0] % 64;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const Read whole = readIn(text, 1 << 16);
  const Read pieces = readIn(text, chunk);
  // A broken file breaks off however it is read; where depends on the
  // pieces, and the importer keeps nothing of it then.
  FUZZ_CHECK(pieces.broken == whole.broken);
  if (whole.broken) return 0;
  FUZZ_CHECK(pieces.readings == whole.readings);
  FUZZ_CHECK(pieces.rejected == whole.rejected);
  // Lines as XML counts them: a CR alone ends one too.
  long lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  for (const ImportedReading& r : whole.readings) {
    FUZZ_CHECK(r.line >= 1 && r.line <= lines);
    FUZZ_CHECK(r.date.size() == 10 && r.time.size() == 8 && r.note.empty());
    FUZZ_CHECK(r.utcOffsetMinutes && *r.utcOffsetMinutes >= -(14 * 60 + 59) &&
               *r.utcOffsetMinutes <= 14 * 60 + 59);
    FUZZ_CHECK(std::any_of(r.values.begin(), r.values.end(), [](const auto& v) { return v.has_value(); }));
    FUZZ_CHECK(!r.value(Sign::Age) && !r.value(Sign::Cholesterol) && !r.value(Sign::Triglyceride));
    for (const auto& value : r.values)
      if (value) FUZZ_CHECK(!value->text.empty());
    for (const Sign sign : {Sign::Pulse, Sign::Systolic, Sign::Diastolic})
      if (r.value(sign)) FUZZ_CHECK(r.value(sign)->unit.empty());
    if (r.value(Sign::Weight))
      FUZZ_CHECK(r.value(Sign::Weight)->unit.empty() || r.value(Sign::Weight)->unit == "kg");
    // A blood pressure is a reading of its own.
    if (r.value(Sign::Systolic) || r.value(Sign::Diastolic))
      FUZZ_CHECK(!r.value(Sign::Pulse) && !r.value(Sign::Weight));
  }
  for (const RejectedRow& r : whole.rejected) FUZZ_CHECK(r.line >= 1 && r.line <= lines && !r.reason.empty());
  return 0;
}
