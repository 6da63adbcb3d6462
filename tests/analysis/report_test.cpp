// The printed report's lines: template, overlays and the rating mark.
#include <gtest/gtest.h>

#include "analysis/analysis_report.h"
#include "analysis/log_field_value.h"
#include "core/gauge.h"
#include "tests/support/suite_files.h"

namespace kov::analysis {
namespace {

using headless::HeadlessMachine;

// The text of `width` characters at column `col` of a report line.
std::string at(const std::string& line, int col, int width) {
  // `col` counts from 1. If the line ends early the result is shorter than `width`, so the
  // comparison fails; a column beyond the end throws.
  return line.substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(width));
}

class Report : public ::testing::Test {
 protected:
  // Kind 'w' gives the heading "Walker". The suite's member is a woman while runOf() scores a man,
  // so the two sources can be told apart: the name comes from the suite, the limits from the run's
  // record.
  Report() : suite(test::startSuite(hm, Program::Analysis, "1", "0", {'w', "Doe", "Jane", 'f', 5, 10})) {}

  AnalysisRun runOf(std::string_view entryText) {
    AnalysisRun run;
    run.entry = LogEntry::fromBytes(entryText);
    run.record.age = logFieldValue(run.entry.field(log_field::kAge));
    run.record.sexLetter = 'm';
    run.record.heightFeet = 5;
    run.record.heightInches = 10;
    const std::string values[] = {
        run.entry.field(log_field::kWeight),      run.entry.field(log_field::kPulse),
        run.entry.field(log_field::kSystolic),    run.entry.field(log_field::kDiastolic),
        run.entry.field(log_field::kCholesterol), run.entry.field(log_field::kTriglyceride)};
    for (const Sign sign : kSigns) run.record[sign].value = logFieldValue(values[static_cast<int>(sign)]);
    run.score = scoreAnalysis(run.record);
    return run;
  }

  // Declared before `suite`, since members are initialised in declaration order and startSuite()
  // needs a constructed machine.
  HeadlessMachine hm;
  Suite suite;
};

TEST_F(Report, MemberDateSignsAndAdviceStandAtTheirColumns) {
  // 03-07-1989, age 45, weight 175, pulse 67, systolic 180, diastolic 93,
  // cholesterol 265, triglyceride 186.
  AnalysisRun run = runOf("03071989 45175 67180 93265186");
  // Set by hand to fit the entry: 3 + 1 + 6 + 2 + 4 + 2 = 18 points is Poor, with gauge level 60.
  run.bandWord = "poor";
  run.gaugeLevel = 60;
  const std::vector<std::string> lines = reportLines(suite, run);
  ASSERT_EQ(lines.size(), 39u);
  // Line numbers count from 1, as on the page.
  const auto line = [&](int n) { return lines[static_cast<std::size_t>(n - 1)]; };

  EXPECT_EQ(line(1), "                        F I T N E S S   A N A L Y S I S                       ");
  // 28 blanks, 17 characters and 33 blanks make the 78 columns of the template. "Walker: " ends at
  // column 36, so the name starts at 37.
  EXPECT_EQ(line(3), std::string(28, ' ') + "Walker: Doe, Jane" + std::string(33, ' '));
  EXPECT_EQ(at(line(3), 37, 23), "Doe, Jane" + std::string(14, ' '));
  EXPECT_EQ(line(4), std::string(31, ' ') + "Age: 45" + std::string(40, ' '));
  EXPECT_EQ(line(6), "                  Vital Signs From Log Entry Dated: 03-07-1989                ");

  // The scale has 40 places, columns 35 to 74: 23 dashes, the mark and 16 dashes. The mark
  // replaces a dash, so the line keeps its length.
  EXPECT_EQ(line(18), "   Your Rating ---> Poor      100 " + std::string(23, '-') + "*" +
                          std::string(16, '-') + " 1  ");
  EXPECT_EQ(line(18).find('*'), 57u);  // column 58, the needle column of level 60
  for (const int other : {12, 14, 16, 20})
    EXPECT_EQ(line(other).find("Your Rating"), std::string::npos) << other;

  // The whole line fixes the gaps; the checks after it name the columns: value 23, "<" 33, limit
  // 35, excess 44, advice 53. The printed limit is again one above the scoring limit of 162.
  EXPECT_EQ(line(29), "       Weight" + std::string(9, ' ') + "175" + std::string(7, ' ') + "< 163" +
                          std::string(6, ' ') + "13" + std::string(7, ' ') + "Diet, Exercise" +
                          std::string(12, ' '));
  EXPECT_EQ(at(line(29), 23, 3), "175");
  EXPECT_EQ(at(line(29), 33, 1), "<");
  EXPECT_EQ(at(line(29), 35, 3), "163");
  EXPECT_EQ(at(line(29), 44, 2), "13");
  EXPECT_EQ(at(line(29), 53, 14), "Diet, Exercise");
  EXPECT_EQ(at(line(31), 23, 2), "67");
  EXPECT_EQ(at(line(31), 35, 2), "69");
  // Pulse 67 is under its limit of 68 for age 45. The excess prints as 0, although the reading
  // costs a point.
  EXPECT_EQ(at(line(31), 44, 2), "0 ");
  EXPECT_EQ(at(line(31), 53, 5), "Okay ");
  EXPECT_EQ(at(line(33), 53, 15), "Diet, Exercise ");
  EXPECT_EQ(at(line(33), 35, 4), "140 ");
  // Systolic excess 41: the second line ends at column 79, past the template.
  EXPECT_EQ(line(34), std::string(52, ' ') + "  Consider prescribed drugs");
  EXPECT_EQ(line(34).size(), 79u);
  EXPECT_EQ(line(36), std::string(78, ' '));  // diastolic excess 4: no second line
  EXPECT_EQ(at(line(37), 53, 22), "Proper foods, Exercise");
  EXPECT_EQ(line(38), std::string(52, ' ') + "  Consider prescribed drugs");
  // Triglyceride is on the last line, so there is no room below it for a second advice line, and
  // its advice has none.
  EXPECT_EQ(at(line(39), 44, 2), "26");
  EXPECT_EQ(at(line(39), 53, 21), "Less sugars, Less fat");
  for (const int n : {1, 2, 4, 10, 12, 20, 25, 27, 28, 29, 39}) EXPECT_EQ(line(n).size(), 78u) << n;
}

TEST_F(Report, TheMarkFollowsTheBandWordAndTheLevel) {
  const struct {
    const char* word;
    int level;
    int line;  // 0: no line marked
    int column;
  } cases[] = {
      {"exc ", 100, 12, 74}, {"exc ", 0, 12, 35}, {"good", 80, 14, 66},  {"fair", 40, 16, 50},
      {"poor", 20, 18, 42},  {"bad ", 0, 20, 35}, {"bad ", 100, 20, 74}, {"    ", 100, 0, 0},
  };
  for (const auto& c : cases) {
    // The same entry serves each case and scores 0, so a mark on the lower bands shows that it
    // follows the word, not the score.
    AnalysisRun run = runOf("01011990 30150 60120 80180150");
    run.bandWord = c.word;
    run.gaugeLevel = c.level;
    const std::vector<std::string> lines = reportLines(suite, run);
    // The five band lines are 12, 14, 16, 18 and 20.
    for (int n = 12; n <= 20; n += 2) {
      const std::string& text = lines[static_cast<std::size_t>(n - 1)];
      if (n != c.line) {
        // Looks for the mark and for the Y of "Your Rating", so half a marking is caught as well.
        EXPECT_EQ(text.find_first_of("*Y"), std::string::npos) << c.word << " line " << n;
        continue;
      }
      EXPECT_EQ(at(text, 4, 16), "Your Rating --->") << c.word;
      EXPECT_EQ(text.find('*'), static_cast<std::size_t>(c.column - 1)) << c.word << ' ' << c.level;
      // The text and the mark overwrite the template in place, so nothing is pushed to the right.
      EXPECT_EQ(text.size(), 78u);
    }
  }
}

TEST(ReportMark, NeedleColumnsOfTheAnalysisLevels) {
  const struct {
    int level, column;
  } cases[] = {{0, 35}, {20, 42}, {40, 50}, {60, 58}, {80, 66}, {100, 74}, {10, 35}, {-20, 35}, {120, 35}};
  for (const auto& c : cases)
    EXPECT_EQ(reportMarkColumn(c.level, analysisGaugeProfile()), c.column) << c.level;
}

}  // namespace
}  // namespace kov::analysis
