// The log entry as stored in the record, and the reading of its number fields.
#include "analysis/log_field_value.h"

#include <gtest/gtest.h>

#include "core/log_entry.h"
#include "core/member.h"

namespace kov::analysis {
namespace {

// Entry k of the record, as the analysis fetches it.
LogEntry entryOf(const MemberRecord& record, int k) {
  return LogTable::fromLogArea(record.logArea()).entry(k);
}

TEST(FieldValue, BlanksAnywhereAndWhereReadingStops) {
  // E and d both start an exponent; without digits it counts for nothing, so "1E " is 1. Some
  // exponents are too big for a 64-bit integer, or so near its limit that adjusting them for the
  // mantissa's digits would overflow. The NUL cases pass a length, because a plain literal would
  // end at the first NUL, and "1\0" is split from "2" so the escape does not swallow the digit.
  const struct {
    std::string_view text;
    int value;
  } cases[] = {
      {" 72", 72},
      {"72 ", 72},
      {"7 2", 72},
      {"   ", 0},
      {"", 0},
      {"  5", 5},
      {"007", 7},
      {"abc", 0},
      {"7a2", 7},
      {"5-3", 5},
      {"-5 ", -5},
      {"- 5", -5},
      {"+ 8", 8},
      {"-  ", 0},
      {".  ", 0},
      {"1.5", 2},
      {"2.5", 2},
      {"3.5", 4},
      {"0.5", 0},
      {".5 ", 0},
      {"1.4", 1},
      {"1E2", 100},
      {"2d1", 20},
      {"1E ", 1},
      {"9E9", 32767},
      {"-9E9", -32768},
      // Beyond what a double holds: too large, or too close to zero.
      {"1e-400", 0},
      {"-7e-99999999999999999999", 0},
      {"0.0000001e-320", 0},
      {"123456789e-400", 0},
      {"1e400", 32767},
      {"-1e400", -32768},
      {"0.001e99999999999999999999", 32767},
      {"1000e9223372036854775807", 32767},
      {"1000e-9223372036854775807", 0},
      {std::string_view("\0\0\0", 3), 0},
      {std::string_view("1\0"
                        "2",
                        3),
       1},
  };
  // The quotes make blanks in a failing text visible.
  for (const auto& c : cases) EXPECT_EQ(logFieldValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(LogEntry, FieldsOfTheFirstAndLastEntryOfTheRecord) {
  MemberRecord record;
  std::string area(MemberRecord::kLogAreaSize, ' ');
  area.replace(0, 29,
               std::string("03") + "07" + "1989" + "45 " + "175" + " 67" + "181" + " 93" + "265" + "186");
  // Entry 9 starts at 8 * 29 = 232 and ends at byte 261, the end of nine entries.
  area.replace(8 * 29, 29,
               std::string("12") + "31" + "1990" + " 50" + "200" + " 70" + "140" + " 90" + "200" + "161");
  record.setLogArea(area);

  const LogEntry first = entryOf(record, 1);
  EXPECT_EQ(first.field(log_field::kMonth), "03");
  EXPECT_EQ(first.field(log_field::kDay), "07");
  EXPECT_EQ(first.field(log_field::kYear), "1989");
  // Fields come back as stored, blanks included; turning them into numbers is left to
  // logFieldValue.
  EXPECT_EQ(first.field(log_field::kAge), "45 ");
  EXPECT_EQ(first.field(log_field::kWeight), "175");
  EXPECT_EQ(first.field(log_field::kPulse), " 67");
  EXPECT_EQ(first.field(log_field::kSystolic), "181");
  EXPECT_EQ(first.field(log_field::kDiastolic), " 93");
  EXPECT_EQ(first.field(log_field::kCholesterol), "265");
  EXPECT_EQ(first.field(log_field::kTriglyceride), "186");

  // Entry 9 ends with the last byte of the record.
  const LogEntry last = entryOf(record, 9);
  EXPECT_EQ(last.field(log_field::kMonth), "12");
  EXPECT_EQ(last.field(log_field::kYear), "1990");
  EXPECT_EQ(last.field(log_field::kTriglyceride), "161");
  // An entry that was not filled in yields blanks of the field's width, not an empty string.
  EXPECT_EQ(entryOf(record, 5).field(log_field::kMonth), "  ");

  // Entries count from 1 to 9, and both neighbours throw.
  EXPECT_THROW(entryOf(record, 0), std::out_of_range);
  EXPECT_THROW(entryOf(record, 10), std::out_of_range);
}

}  // namespace
}  // namespace kov::analysis
