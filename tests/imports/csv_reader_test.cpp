// The CSV reader and the date shapes.
#include "imports/csv_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "imports/date_shapes.h"
#include "imports/import_error.h"

namespace kov::imports {
namespace {

std::vector<CsvRecord> recordsOf(const std::string& bytes) {
  std::istringstream in(bytes);
  CsvReader reader(in);
  std::vector<CsvRecord> records;
  while (std::optional<CsvRecord> record = reader.next()) records.push_back(std::move(*record));
  return records;
}

TEST(CsvReader, ReadsQuotedFieldsEachSeparatorAndEveryLineEnd) {
  struct Case {
    std::string bytes;
    std::vector<std::vector<std::string>> fields;
    std::vector<int> lines;
  };
  const Case cases[] = {
      {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"\xEF\xBB\xBF"
       "a;b\r\n\"x;y\";\"say \"\"hi\"\"\"\r\n",
       {{"a", "b"}, {"x;y", "say \"hi\""}},
       {1, 2}},
      {"a\tb\r1\t2\r", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      // A quoted line break is one record that starts on its first line.
      {"a,b\n\"two\nlines\",x\n\n3,4", {{"a", "b"}, {"two\nlines", "x"}, {"3", "4"}}, {1, 2, 5}},
      // A last line that lacks its closing quote ends there.
      {"a;b\n\"1\";\"2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"a,,b,\n", {{"a", "", "b", ""}}, {1}},
      // Half a byte-order mark is text.
      {"\xEF\xBB"
       "a\n",
       {{"\xEF\xBB"
         "a"}},
       {1}},
  };
  for (const Case& c : cases) {
    const std::vector<CsvRecord> records = recordsOf(c.bytes);
    ASSERT_EQ(records.size(), c.fields.size()) << c.bytes;
    for (std::size_t n = 0; n < records.size(); ++n) {
      EXPECT_EQ(records[n].fields, c.fields[n]) << c.bytes;
      EXPECT_EQ(records[n].line, c.lines[n]) << c.bytes;
    }
  }
}

TEST(CsvReader, TellsTheSeparatorFromOutsideTheQuotes) {
  EXPECT_EQ(separatorOf("\"a,b,c\";d;e"), ';');
  EXPECT_EQ(separatorOf("a\tb\tc,d"), '\t');
  EXPECT_EQ(separatorOf("plain"), ',');
}

TEST(CsvReader, RefusesARecordNoHealthAppWrites) {
  std::istringstream in("a\n\"" + std::string(CsvReader::kLongestRecord + 10, 'x') + "\"\n");
  CsvReader reader(in);
  ASSERT_TRUE(reader.next());
  EXPECT_THROW(reader.next(), ImportError);
}

TEST(DateShapes, ReadsTheCommonShapes) {
  struct Case {
    std::string text, shape, date, time;
  };
  const Case cases[] = {
      {"2025-10-02 07:34:49", "%Y-%m-%d %H:%M:%S", "2025-10-02", "07:34:49"},
      {"2024/11/21 11:40", "%Y/%m/%d %H:%M", "2024-11-21", "11:40"},
      {"Jan 6 2025", "%b %d %Y", "2025-01-06", ""},
      {"6. März 2025", "%d. %b %Y", "2025-03-06", ""},
      {"25.06.2015 - 19:14", "%d.%m.%Y - %H:%M", "2015-06-25", "19:14"},
      {"2025-06-10 09:00:00.000", "%Y-%m-%d %H:%M:%S.%f", "2025-06-10", "09:00:00"},
  };
  for (const Case& c : cases) {
    const std::optional<ReadStamp> stamp = readStamp(c.text, c.shape);
    ASSERT_TRUE(stamp) << c.text;
    EXPECT_EQ(stamp->date, c.date);
    EXPECT_EQ(stamp->time, c.time);
  }
  const auto offset = readStamp("2020-10-30 14:18:21 +1100", "%Y-%m-%d %H:%M:%S %z");
  ASSERT_TRUE(offset);
  EXPECT_EQ(offset->utcOffsetMinutes, 660);
}

TEST(DateShapes, RefusesWhatIsNoDayOrTime) {
  for (const auto& [text, shape] :
       {std::pair{"2025-02-29", "%Y-%m-%d"}, std::pair{"2025-13-01", "%Y-%m-%d"},
        std::pair{"2025-01-01 24:00", "%Y-%m-%d %H:%M"}, std::pair{"2025-01-01x", "%Y-%m-%d"},
        std::pair{"Foo 6 2025", "%b %d %Y"}, std::pair{"", "epoch-ms"}, std::pair{"12ab", "epoch-ms"}}) {
    EXPECT_FALSE(readStamp(text, shape)) << text;
  }
  EXPECT_FALSE(readTimeOfDay("25:00"));
  EXPECT_FALSE(readTimeOfDay("13:00 PM"));
  EXPECT_FALSE(readUtcOffset("+25:00"));
}

TEST(DateShapes, ReadsTimesAloneAndMovesUtcToLocal) {
  EXPECT_EQ(readTimeOfDay("8:12"), "08:12");
  EXPECT_EQ(readTimeOfDay("08:12:30.250"), "08:12:30");
  EXPECT_EQ(readTimeOfDay("12:05 AM"), "00:05");
  EXPECT_EQ(readTimeOfDay("1:05 pm"), "13:05");
  EXPECT_EQ(readUtcOffset("UTC+0100"), 60);
  EXPECT_EQ(readUtcOffset("-05:30"), -330);
  const ReadStamp late = localFromUtc({"2025-12-31", "23:30:05", std::nullopt}, 60);
  EXPECT_EQ(late.date, "2026-01-01");
  EXPECT_EQ(late.time, "00:30:05");
  const ReadStamp early = localFromUtc({"2024-03-01", "01:00", std::nullopt}, -120);
  EXPECT_EQ(early.date, "2024-02-29");
  EXPECT_EQ(early.time, "23:00");
  EXPECT_EQ(early.utcOffsetMinutes, -120);
}

}  // namespace
}  // namespace kov::imports
