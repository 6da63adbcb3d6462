// Log entries: their layout in the record and the tests the screens use.
#include "core/log_entry.h"

#include <gtest/gtest.h>

#include "tests/vitallog/log_test_support.h"
#include "vitallog/log_storage.h"

namespace kov {
namespace {

using test::logEntry;

// Checks log entries as plain data, without a machine or a screen. Entries are built from their
// ten field values, in the order month, day, year, age, weight, pulse, systolic, diastolic,
// cholesterol, triglyceride, and are compared as the 29 bytes they take up in the member's record.
// The tests of empty, filled and complete entries come next, and then the table of nine entries,
// read from a record through loadLog.
TEST(LogEntry, FieldsLieEndToEndIn29Bytes) {
  const LogEntry entry = logEntry({"01", "15", "2020", "042", "170", " 72", "120", " 80", "200", "150"});
  EXPECT_EQ(entry.bytes(), "01152020042170 72120 80200150");
  EXPECT_EQ(entry.field(log_field::kYear), "2020");
  EXPECT_EQ(entry.field(log_field::kTriglyceride), "150");

  LogEntry edited = entry;
  edited.setField(log_field::kPulse, "6");   // padded
  edited.setField(log_field::kDay, "3456");  // cut
  // Padding "6" to three bytes and cutting "3456" to two keeps the other fields at their offsets.
  EXPECT_EQ(edited.bytes(), "013420200421706  120 80200150");
  EXPECT_EQ(edited.field(log_field::kPulse), "6  ");
  EXPECT_EQ(edited.field(log_field::kDay), "34");
  EXPECT_EQ(edited.field(log_field::kWeight), "170");
}

TEST(LogEntry, TestsOfEntries) {
  // Empty and filled look at the month alone, while complete needs something in all ten fields.
  // Filled means that the month sorts above two blanks as unsigned bytes: "\xb3\xb3" does, but
  // "\x01\x01" does not. That last entry is neither empty nor filled, yet complete.
  const struct {
    const char* what;
    LogEntry entry;
    bool empty, filled, complete;
  } cases[] = {
      {"all blank", LogEntry(), true, false, false},
      {"only the month is blank",
       logEntry({"  ", "15", "2020", "042", "170", " 72", "120", " 80", "200", "150"}), true, false, false},
      {"every field partly typed", logEntry({" 3", "2 ", " 20 ", " 1 ", "  7", "6  ", " 5", "4", "3", "2"}),
       false, true, true},
      {"a month of one digit and nothing else", logEntry({"1 "}), false, true, false},
      {"one blank field", logEntry({"01", "15", "2020", "042", "170", " 72", "120", " 80", "   ", "150"}),
       false, true, false},
      {"a month below two blanks in byte order",
       logEntry({std::string("\x01\x01", 2), "15", "2020", "042", "170", " 72", "120", " 80", "200", "150"}),
       false, false, true},
      {"a month of code-page bytes above 127", logEntry({"\xb3\xb3", "1"}), false, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isEmptyEntry(c.entry), c.empty) << c.what;
    EXPECT_EQ(isFilledEntry(c.entry), c.filled) << c.what;
    EXPECT_EQ(isCompleteEntry(c.entry), c.complete) << c.what;
  }
}

TEST(LogEntry, BlankFieldMeansOnlyCode32) {
  EXPECT_TRUE(isBlankField("   "));
  EXPECT_FALSE(isBlankField("  0"));
  // The length is given because a plain literal would end at its first zero byte.
  EXPECT_FALSE(isBlankField(std::string("\0\0", 2)));
}

TEST(LogTable, LastFilledEntry) {
  const LogEntry blankMonth = logEntry({"  ", "15", "2020", "042", "170", " 72", "120", " 80", "200", "150"});
  // What counts is the highest entry with a filled month, not how many there are, so entry 5 alone
  // gives 5. A log with no filled entry gives 0.
  const struct {
    const char* what;
    std::vector<LogEntry> entries;
    int last;
  } cases[] = {
      {"empty log", {}, 0},
      {"entries 1 to 3", test::sampleEntries(3), 3},
      {"entry 5 alone", {LogEntry(), LogEntry(), LogEntry(), LogEntry(), test::sampleEntry(5)}, 5},
      {"full log", test::sampleEntries(9), 9},
      {"a blank month does not count", {test::sampleEntry(1), blankMonth, blankMonth}, 1},
  };
  for (const auto& c : cases) {
    const LogTable table = loadLog(test::recordWithLog({}, c.entries));
    EXPECT_EQ(lastFilledEntry(table), c.last) << c.what;
  }
}

TEST(LogTable, EntryKLiesAtOffset513Plus29TimesKMinus1) {
  MemberRecord record;
  std::string area(MemberRecord::kLogAreaSize, ' ');
  area.replace(29 * 4, 2, "07");        // entry 5's month
  // The triglyceride is the last 3 of the 29 bytes, so it starts at 26 within its entry.
  area.replace(29 * 8 + 26, 3, "999");  // entry 9's triglyceride
  record.setLogArea(area);
  const LogTable table = loadLog(record);
  EXPECT_EQ(table.entry(5).field(log_field::kMonth), "07");
  EXPECT_EQ(table.entry(9).field(log_field::kTriglyceride), "999");
  EXPECT_EQ(table.logArea(), area);
  // In the whole record the log area's own offset is added: 513 + 116 = 629.
  EXPECT_EQ(record.bytes().substr(513 + 29 * 4, 2), "07");
}

}  // namespace
}  // namespace kov
