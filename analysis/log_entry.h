#pragma once
// One entry of the member's vital signs log, as the log program stores it in
// the record's log area, and the reading of its number fields.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/member.h"

namespace kov::analysis {

// 29 bytes of ten fixed-width text fields, exactly as typed on the log form.
class LogEntry {
 public:
  static constexpr std::size_t kSize = 29;
  static constexpr int kEntries = 9;

  explicit LogEntry(std::string_view bytes);
  // Entry k (1 to 9) of the record's log area; std::out_of_range for any
  // other number.
  static LogEntry fromRecord(const MemberRecord& record, int k);

  std::string month() const { return field(0, 2); }
  std::string day() const { return field(2, 2); }
  std::string year() const { return field(4, 4); }
  std::string age() const { return field(8, 3); }
  std::string weight() const { return field(11, 3); }
  std::string pulse() const { return field(14, 3); }
  std::string systolic() const { return field(17, 3); }
  std::string diastolic() const { return field(20, 3); }
  std::string cholesterol() const { return field(23, 3); }
  std::string triglyceride() const { return field(26, 3); }

 private:
  std::string field(std::size_t offset, std::size_t width) const { return bytes_.substr(offset, width); }
  std::string bytes_;
};

// The value of a number field: blanks anywhere are skipped (" 72", "72 " and
// "7 2" are all 72), reading stops at a character that cannot go on with the
// number, no digits give 0, and the result is rounded to the nearest whole
// number with halves to the even one. Values beyond 16 bits are held at the
// nearest 16-bit value.
std::int16_t fieldValue(std::string_view text);

}  // namespace kov::analysis
