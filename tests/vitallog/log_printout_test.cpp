// The printed log: its 25 report lines and the page around them.
#include "vitallog/log_printout.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/vitallog/log_test_support.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

// Checks the printed log in two steps. The first tests call logReportLines directly and compare
// its 80-column lines, and the last one goes the user's way: F2, the print option, the dialog, and
// then the job that reached the simulated printer. There the same 25 lines must stand between the
// empty lines of the top margin and those that fill up the page.
const std::string kBlankLine(80, ' ');

TEST(LogPrintout, ReportLines) {
  const LogEntry blankMonth =
      test::logEntry({"  ", "15", "2020", "042", "170", " 72", "120", " 80", "200", "150"});
  // Values typed with blanks are printed as they stand, so the date comes out as " 3-2 - 20 ".
  const LogEntry partly =
      test::logEntry({" 3", "2 ", " 20 ", " 1 ", "  7", "6  ", " 5 ", "4  ", "3  ", "2  "});
  LogTable table = LogTable::fromLogArea(test::sampleEntry(1).bytes() + blankMonth.bytes() + partly.bytes());
  // "Li" and type "x": the label is "Cycler: " and the name 19 characters.
  const std::vector<std::string> lines = logReportLines('x', "Li, Wei            ", table);
  // Eight lines of title, name and column heads, then nine entries with a blank line between them:
  // 8 + 9 + 8 = 25. Entry k is at index 6 + 2k.
  const std::vector<std::string> expected = {
      "                          V I T A L   S I G N S   L O G                         ",
      kBlankLine,
      std::string(30, ' ') + "Cycler: " + "Li, Wei" + std::string(35, ' '),
      kBlankLine,
      kBlankLine,
      kBlankLine,
      "               Date     Age  Weight  Pulse  Systolic  Diastolic  Chole.  Trigly.",
      "            ----------  ---  ------  -----  --------  ---------  ------  -------",
      "        1.  01-11-2021  041   171      71     121         81      201      151  ",
      kBlankLine,
      "        2.                                                                      ",
      kBlankLine,
      "        3.   3-2 - 20    1      7     6        5         4        3        2    ",
      kBlankLine,
      "        4.                                                                      ",
      kBlankLine,
      "        5.                                                                      ",
      kBlankLine,
      "        6.                                                                      ",
      kBlankLine,
      "        7.                                                                      ",
      kBlankLine,
      "        8.                                                                      ",
      kBlankLine,
      "        9.                                                                      ",
  };
  // Stops the test on a wrong count, since the loop below indexes by the expected lines.
  ASSERT_EQ(lines.size(), 25u);
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(lines[k], expected[k]) << "line " << k + 1;
}

TEST(LogPrintout, MemberLabelsAndTheLongestName) {
  const LogTable empty;
  EXPECT_EQ(logReportLines('r', "Smith, Anna           ", empty)[2].substr(30, 8), "Runner: ");
  EXPECT_EQ(logReportLines('w', "Smith, Anna           ", empty)[2].substr(30, 8), "Walker: ");
  const std::string longest = "Abcdefghijklmnopqrst, Wil";  // 25 characters
  const std::string line = logReportLines('c', longest, empty)[2];
  // The columns add up to the full line: 30 + 8 + 25 + 17 = 80.
  EXPECT_EQ(line, std::string(30, ' ') + "Cycler: " + longest + std::string(17, ' '));
}

// A whole printout from the options menu with the values typed in the dialog.
TEST(LogPrintout, PageArithmetic) {
  // The fill is what the page length leaves: 66 - 6 - 25 = 35 by default, 66 - 0 - 25 = 41 without
  // a margin, and 112 - 18 - 25 = 69. In the last case no key is needed between the values,
  // because the second digit of 18 moves on to the page length.
  const struct {
    const char* what;
    std::vector<std::string> dialogKeys;
    std::size_t top, fill;
  } cases[] = {
      {"defaults", {keys::Enter}, 6, 35},
      {"top margin 0, page length 66", {"0", keys::Enter}, 0, 41},
      {"top margin 18, page length 112", {"1", "8", "1", "1", "2", keys::Enter}, 18, 69},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::LogSession session(hm, test::sampleEntries(2), "1", {'w', "Smith", "Anna"});
    // F2 opens the options menu and Enter takes its first choice, the print option.
    test::pressKeys(hm, {keys::F2, keys::Enter});
    for (const auto& key : c.dialogKeys) hm.keyboard.press(key);
    EXPECT_TRUE(session.edit()) << c.what;
    ASSERT_EQ(hm.printer.jobs.size(), 1u) << c.what;
    const auto& printed = hm.printer.jobs[0].lines;
    ASSERT_EQ(printed.size(), c.top + 25 + c.fill) << c.what;
    for (std::size_t k = 0; k < printed.size(); ++k) {
      // Lines outside the report must be empty strings, not 80 blanks.
      const bool report = k >= c.top && k < c.top + 25;
      if (!report) {
        EXPECT_EQ(printed[k], "") << c.what << " line " << k;
      }
    }
    EXPECT_EQ(printed[c.top],
              "                          V I T A L   S I G N S   L O G                         ")
        << c.what;
    EXPECT_EQ(printed[c.top + 2].substr(30, 20), "Walker: Smith, Anna ") << c.what;
    // Index 10 of the report is entry 2, after the eight heading lines, entry 1 and a blank line.
    EXPECT_EQ(printed[c.top + 10].substr(0, 22), "        2.  02-12-2022") << c.what;
  }
}

}  // namespace
}  // namespace kov
