#pragma once
// What a file gives, row by row, before the importer checks it: a reading
// as read (with the line it stood on) or the reason a row could not be read.
#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "history/reading.h"
#include "imports/format.h"

namespace kov::imports {

// One value as the file gave it: the number's text (a decimal comma made a
// point, the unit taken off) and the unit it came in; an empty unit is the
// sign's own (lb, mmHg, beats a minute, mg/dL, years).
struct ReadValue {
  std::string text;
  std::string unit;
  bool operator==(const ReadValue&) const = default;
};

struct ImportedReading {
  int line = 0;      // the file's line the reading starts on, from 1
  std::string date;  // YYYY-MM-DD
  std::string time;  // "HH:MM" or "HH:MM:SS", as precise as the file; empty when it gives none
  std::optional<int> utcOffsetMinutes;  // when the file says where (a zone, an offset)
  std::string note;
  // By history::Sign; nothing for a sign the row does not give.
  std::array<std::optional<ReadValue>, history::kSignCount> values{};

  std::optional<ReadValue>& value(history::Sign sign) { return values[static_cast<std::size_t>(sign)]; }
  const std::optional<ReadValue>& value(history::Sign sign) const {
    return values[static_cast<std::size_t>(sign)];
  }
  bool operator==(const ImportedReading&) const = default;
};

// A row that is no reading: "line 31: no date" is {31, "no date"}.
struct RejectedRow {
  int line = 0;
  std::string reason;
  bool operator==(const RejectedRow&) const = default;
};

using ReadRow = std::variant<ImportedReading, RejectedRow>;

// The rows of one file, read as a stream: each call reads on until the next
// reading or rejected row; nothing at the end. A file that cannot be read
// on (an I/O error) throws ImportError.
class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual std::optional<ReadRow> next() = 0;
  // What each column of a CSV file's header was taken to hold (Ignored for
  // those passed over), in the file's order; empty for other files.
  virtual std::vector<Column> columns() const { return {}; }
};

}  // namespace kov::imports
