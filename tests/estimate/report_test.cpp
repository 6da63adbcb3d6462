// The estimate report: the date dialog, the two pages against their
// templates, the page arithmetic, and the screen after printing.
#include <gtest/gtest.h>

#include "core/gauge.h"
#include "core/screen_kit.h"
#include "estimate/date_dialog.h"
#include "estimate/report_pages.h"
#include "platform/keys.h"
#include "tests/estimate/estimate_driver.h"

namespace kov::estimate {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

using Lines = std::vector<std::string>;

// With these answers the score is 72 at 200 pounds, which stands at level 0 of the Bad gauge.
const test::Answers kWorstAnswers = {"Light", "no", "yes", "no", "yes", "no",  "yes",   "yes",
                                     "yes",   "no", "no",  "no", "no",  "yes", "Heavy", "no"};

// Worked example (or other answers) on the results screen, F2, the date
// 03-07-1989 typed into its full fields, then `pageKeys` and Esc to leave.
RunResult printFromResults(HeadlessMachine& hm, const test::Answers& answers, int weight,
                           const std::string& pageKeys = keys::Enter) {
  // The caller must have written the data files already. The keys follow the screens: form,
  // answers, Perform, then F2 on the results screen for the date dialog.
  test::typeForm(hm, 35, 5, 10, weight);
  test::typeAnswers(hm, answers);
  test::choosePerform(hm);
  hm.keyboard.press(keys::F2);
  // Eight digits fill month, day and year as 2 + 2 + 4, so each box moves on by itself and the
  // cursor stands in the top margin box when pageKeys begin.
  hm.keyboard.type("03071989");
  // Each character is one key press: "18\r" types the margin 18 and then Enter, while the default
  // Enter accepts the margin 6 and length 66 already there.
  for (const char k : pageKeys) hm.keyboard.press(std::string(1, k));
  hm.keyboard.press(keys::Esc);
  return test::runEstimate(hm);
}

// Page `page` (1 or 2) of the only printout, without its margins.
Lines reportPage(const HeadlessMachine& hm, int page, int topMargin = 6, int pageLength = 66) {
  const Lines& all = hm.printer.jobs.at(0).lines;
  // Page 2 starts after a whole form, or after page 1 where that is longer, and then has its own
  // top margin. With 6 and 66 it begins at index max(66, 57) + 6 = 72, with 18 and 66 at max(66,
  // 69) + 18 = 87.
  const auto first =
      static_cast<std::size_t>((page == 1 ? 0 : std::max(pageLength, topMargin + 51)) + topMargin);
  // Page 1 has 51 lines of text and page 2 has 41. The iterators are not checked, so the job must
  // hold that many lines from `first` on.
  const std::size_t count = page == 1 ? 51 : 41;
  return Lines(all.begin() + static_cast<std::ptrdiff_t>(first),
               all.begin() + static_cast<std::ptrdiff_t>(first + count));
}

// Lines count from 1 here, and at() turns a missing line into an exception.
std::string line(const Lines& page, int number) {
  return page.at(static_cast<std::size_t>(number - 1));
}

const std::string kTitle = "              E S T I M A T E D   F I T N E S S   A N A L Y S I S             ";
// Blank lines are compared to the last space: those around the headings and gauges are 78 wide,
// those between the signs 79, and some on page 1 are empty strings.
const std::string kBlank78(78, ' ');
const std::string kBlank79(79, ' ');

TEST(Report, WorkedExampleFirstPage) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm);
  const RunResult result = printFromResults(hm, test::kWorkedExampleAnswers, 180);
  EXPECT_EQ(result.program, "vorn");
  ASSERT_EQ(hm.printer.jobs.size(), 1u);
  // All 51 lines, trailing spaces included. An answer is printed as typed, so question 6 keeps its
  // capital N, and padded to its field: yes and no to 3 characters, the light to heavy answers to
  // 8.
  const Lines expected = {
      kTitle,
      kBlank78,
      "                            Runner: Smith, Anna                               ",
      "                               Age: 35                                        ",
      kBlank78,
      "                       Dialogue Dated: 03-07-1989",
      "",
      "",
      "",
      "",
      "    Questions:",
      "",
      "     1.  Would you describe your work as physically",
      "         light, moderate, or heavy?  Moderate",
      "",
      "     2.  Do you normally eat 3 meals each day",
      "         at regular intervals?  yes",
      "",
      "     3.  Do you regularly snack after the evening meal?  no ",
      "",
      "     4.  Do you get 6 or more hours sleep each night?  yes",
      "",
      "     5.  Do you eat fast foods 2 or more times per week?  no ",
      "",
      "     6.  Do you regularly perform an aerobic",
      "         exercise program?  No ",
      "",
      "     7.  Do you eat red meat, eggs, or whole dairy",
      "         products more than 2 times per week?  yes",
      "",
      "     8.  Do you smoke cigarettes?  no ",
      "",
      "     9.  Do you eat or drink sugar products each day?  yes",
      "",
      "    10.  Do you normally insure the foods you eat contain",
      "         only unsaturated fats?  yes",
      "",
      "    11.  Can you hold your breath 45 or more seconds?  yes",
      "",
      "    12.  Do you normally eat breakfast every day?  no ",
      "",
      "    13.  Do regularly eat foods high in fiber?  yes",
      "",
      "    14.  Do you use non cigarette tobacco products?  no ",
      "",
      "    15.  Would you describe your alcohol consumption as",
      "         none, light, moderate, or heavy?  Light   ",
      "",
      "    16.  Can you touch your toes without bending",
      "         your knees?  yes",
      "",
  };
  EXPECT_EQ(reportPage(hm, 1), expected);
}

TEST(Report, WorkedExampleSecondPage) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm);
  printFromResults(hm, test::kWorkedExampleAnswers, 180);
  ASSERT_EQ(hm.printer.jobs.size(), 1u);
  const Lines page = reportPage(hm, 2);
  EXPECT_EQ(line(page, 1), kTitle);
  EXPECT_EQ(line(page, 3), "                            Runner: Smith, Anna                               ");
  EXPECT_EQ(line(page, 4), "                               Age: 35                                        ");
  EXPECT_EQ(line(page, 6), "                 Derived From Dialogue Dated: 03-07-1989                      ");
  EXPECT_EQ(line(page, 10), "   --------------------------------- RATINGS ---------------------------------");
  EXPECT_EQ(line(page, 12), "                    Excellent   1 ---------------------------------------- 100");
  EXPECT_EQ(line(page, 14), "                    Good        1 ---------------------------------------- 100");
  // Score 29: level 20 of the Fair gauge, marked at column 42.
  EXPECT_EQ(line(page, 16), "   Your Rating ---> Fair        1 -------*-------------------------------- 100");
  EXPECT_EQ(line(page, 18), "                    Poor      100 ---------------------------------------- 1  ");
  EXPECT_EQ(line(page, 20), "                    Bad       100 ---------------------------------------- 1  ");
  EXPECT_EQ(line(page, 25), "   ---------------------------------- SIGNS ----------------------------------");
  EXPECT_EQ(line(page, 27), "        Sign          Is      Should Be   Excess              Need            ");
  EXPECT_EQ(line(page, 28), "       ------------   ---     ---------   ------    --------------------------");
  // The excess counts from 162, the highest whole weight below 163: 180 - 162 = 18. The other
  // signs carry a word instead of a number and show a dash.
  EXPECT_EQ(line(page, 29),
            "       Weight         180       < 163      18       Exercise; Less sugar       ");
  EXPECT_EQ(line(page, 32),
            "       Pulse          High      < 64        -       Aerobic exercise           ");
  EXPECT_EQ(line(page, 35),
            "       Cholesterol    High      < 200       -       Proper foods; Exercise     ");
  EXPECT_EQ(line(page, 38),
            "       Triglyceride   High      < 161       -       Less sugar                 ");
  EXPECT_EQ(line(page, 41),
            "       Flexibility    Okay      Supple      -                                  ");
  for (const int n : {2, 5, 7, 8, 9, 11, 13, 15, 17, 19, 21, 22, 23, 24, 26})
    EXPECT_EQ(line(page, n), kBlank78) << n;
  for (const int n : {30, 31, 33, 34, 36, 37, 39, 40}) EXPECT_EQ(line(page, n), kBlank79) << n;
}

TEST(Report, NeedsWrapOnPaperAndLevelZeroMarksColumn35) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm);
  printFromResults(hm, kWorstAnswers, 200);  // score 72: Bad, level 0
  ASSERT_EQ(hm.printer.jobs.size(), 1u);
  const Lines page = reportPage(hm, 2);
  // Level 0 puts the star on the first cell of the scale in place of the dash, and the label and
  // arrow move to the rated gauge.
  EXPECT_EQ(line(page, 20), "   Your Rating ---> Bad       100 *--------------------------------------- 1  ");
  EXPECT_EQ(line(page, 16), "                    Fair        1 ---------------------------------------- 100");
  const Lines signs(page.begin() + 28, page.end());
  // The first line of a need has 27 columns from column 53, the second 25 from column 55, so both
  // end at column 79. The break is not at the same kind of place in each row: Weight moves on with
  // the whole of "Less fat", while Cholesterol leaves "No" behind and continues with "smoking".
  const Lines expected = {
      "       Weight         200       < 163      38       Exercise; Less sugar;      ",
      "                                                      Less fat; Less starches  ",
      kBlank79,
      "       Pulse          High      < 64        -       Aerobic exercise;          ",
      "                                                      No smoking; Less calories",
      kBlank79,
      "       Cholesterol    High      < 200       -       Proper foods; Exercise; No ",
      "                                                      smoking                  ",
      kBlank79,
      "       Triglyceride   High      < 161       -       Less sugar; Less alcohol;  ",
      "                                                      Less fat                 ",
      kBlank79,
      "       Flexibility    Tight     Supple      -       Stretching exercise        ",
  };
  EXPECT_EQ(signs, expected);
}

TEST(Report, Score45MarksLevel60OfTheBadGauge) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm);
  // The shared answers are const, so the three changes go into a copy; together they take off 1 +
  // 4 + 1 = 6 points.
  test::Answers answers = kWorstAnswers;
  answers[1] = "yes";                  // question 2: one point less
  answers[10] = "yes";                 // question 11: four less
  answers[11] = "yes";                 // question 12: one less
  printFromResults(hm, answers, 162);  // 57 - 6 - 6 = 45
  ASSERT_EQ(hm.printer.jobs.size(), 1u);
  // Level 60 is column 34 + 60 * 4 / 10 = 58, the 24th cell of a scale that starts at column 35.
  // The higher score of 72 stood at level 0, so on this gauge a lower score moves the star to the
  // right.
  EXPECT_EQ(line(reportPage(hm, 2), 20),
            "   Your Rating ---> Bad       100 -----------------------*---------------- 1  ");
}

TEST(Report, WithoutATypeLetterTheNameTakesTheLabelsPlace) {
  HeadlessMachine hm;
  // A guest has record 0 and no type letter, so no "Runner: " is printed and the name starts at
  // column 29, where the label would stand.
  test::writeGuestFiles(hm, "Guest Person");
  printFromResults(hm, test::kWorkedExampleAnswers, 180);
  ASSERT_EQ(hm.printer.jobs.size(), 1u);
  const std::string who = "                            Guest Person                                      ";
  EXPECT_EQ(line(reportPage(hm, 1), 3), who);
  EXPECT_EQ(line(reportPage(hm, 2), 3), who);
}

TEST(Report, PagesFillTheirForms) {
  {
    HeadlessMachine hm;
    test::writeEstimateFiles(hm);
    printFromResults(hm, test::kWorkedExampleAnswers, 180);
    ASSERT_EQ(hm.printer.jobs.size(), 1u);
    const Lines& all = hm.printer.jobs[0].lines;
    ASSERT_EQ(all.size(), 132u);  // 6 + 51 + 9, then 6 + 41 + 19
    for (std::size_t k = 0; k < 132; ++k) {
      // Six lines of top margin on page 1; then from 6 + 51 = 57 the nine of fill and six of
      // margin that lead to page 2 at 72; then from 72 + 41 = 113 the nineteen lines to the end of
      // the form.
      const bool margin = k < 6 || (k >= 57 && k < 72) || k >= 113;
      if (margin) {
        EXPECT_TRUE(all[k].empty()) << k;
      }
    }
    EXPECT_EQ(all[6], kTitle);
    EXPECT_EQ(all[56], "");  // the blank line after question 16
    EXPECT_EQ(all[72], kTitle);
    EXPECT_EQ(all[112], "       Flexibility    Okay      Supple      -                                  ");
  }
  {
    // A long top margin: page 1 has no room left and runs three lines over.
    HeadlessMachine hm;
    test::writeEstimateFiles(hm);
    printFromResults(hm, test::kWorkedExampleAnswers, 180, "18\r");
    ASSERT_EQ(hm.printer.jobs.size(), 1u);
    const Lines& all = hm.printer.jobs[0].lines;
    ASSERT_EQ(all.size(), 69u + 66u);  // 18 + 51 + 0, then 18 + 41 + 7
    EXPECT_EQ(all[18], kTitle);
    // Page 1 ended at 18 + 51 = 69, past its form of 66, so page 2 counts from 69. It is not
    // shortened to make up for the three lines: the job is 135 lines, not 132.
    EXPECT_EQ(all[69 + 18], kTitle);
    EXPECT_EQ(all[69 + 18 + 40],
              "       Flexibility    Okay      Supple      -                                  ");
    EXPECT_EQ(reportPage(hm, 2, 18, 66)[0], kTitle);
  }
  const struct {
    // The fill is what the form has left: length - top - 51 on page 1 and length - top - 41 on
    // page 2. So 15 and 66 leave 0 and 10, and 18 and 66 leave -3 and 7. The negative figure is
    // returned as it is, but takes no line away when the job is made.
    int top, length;
    ReportMargins margins;
  } cases[] = {
      {6, 66, {6, 9, 6, 19}},   {0, 66, {0, 15, 0, 25}},   {18, 66, {18, -3, 18, 7}},
      {0, 112, {0, 61, 0, 71}}, {15, 66, {15, 0, 15, 10}},
  };
  EstimateState state;
  const ReportFacts facts{'r', std::string(23, ' '), &state, 0, "01-01-2000"};
  for (const auto& c : cases) {
    const ReportMargins m =
        reportMargins(static_cast<std::int16_t>(c.top), static_cast<std::int16_t>(c.length));
    EXPECT_EQ(m.topMargin1, c.margins.topMargin1);
    EXPECT_EQ(m.fill1, c.margins.fill1) << c.top << " " << c.length;
    EXPECT_EQ(m.topMargin2, c.margins.topMargin2);
    EXPECT_EQ(m.fill2, c.margins.fill2) << c.top << " " << c.length;
    const auto printed = estimateReportJob(facts, m).lines.size();
    EXPECT_EQ(printed, static_cast<std::size_t>(std::max(c.length, c.top + 51) + c.length))
        << c.top << " " << c.length;
  }
}

TEST(Report, MarkerColumnOfEachLevel) {
  const std::pair<int, int> cases[] = {{0, 35},   {10, 38}, {20, 42},  {30, 46}, {40, 50},
                                       {50, 54},  {60, 58}, {70, 62},  {80, 66}, {90, 70},
                                       {100, 74}, {15, 35}, {-10, 35}, {110, 35}};
  for (const auto& [level, col] : cases)
    EXPECT_EQ(reportMarkColumn(level, estimateGaugeProfile()), col) << level;
}

// The dialog on its own, over a blank screen.
class DateDialog : public ::testing::Test {
 protected:
  bool run(const std::string& scheme, std::initializer_list<std::string> keys) {
    suite.emplace(kov::test::startSuite(hm, Program::Estimate, scheme, "0"));
    for (const auto& k : keys) hm.keyboard.press(k);
    try {
      const std::optional<DateDialogValues> accepted = runDateDialog(*suite);
      // `values` changes on acceptance alone, so read it after run has returned true.
      if (accepted) values = *accepted;
      return accepted.has_value();
    } catch (const headless::KeysExhausted&) {
      // Running out of keys means the dialog is still waiting, for instance after a refused value.
      // It returns false just as a cancel does, and leaves the screen as it stood for the test to
      // inspect.
      return false;
    }
  }
  HeadlessMachine hm;
  // Declared after the machine, so it is destroyed before it.
  std::optional<Suite> suite;
  DateDialogValues values;
};

TEST_F(DateDialog, DrawsItsPanelBoxesAndKeys) {
  run("1", {});
  EXPECT_EQ(hm.text(10, 10, 43), "╔═════════════════════════════════════════╗");
  EXPECT_EQ(hm.text(11, 10, 43), "║           ENTER CURRENT DATE            ║");
  EXPECT_EQ(hm.text(12, 10, 43), "║                                         ║");
  EXPECT_EQ(hm.text(13, 10, 43), "║            mm    dd    yyyy             ║");
  EXPECT_EQ(hm.text(18, 10, 43), "║     TOP PAGE MARGIN  6    LINES         ║");
  EXPECT_EQ(hm.text(20, 10, 43), "║     PAGE LENGTH      66   LINES         ║");
  EXPECT_EQ(hm.text(23, 10, 43), "╚═[Esc-Cancel]══════(Tab)═════[◄─┘ Print]═╝");
  EXPECT_EQ(hm.screen.attrAt(10, 10), 0x70);  // slot 1 on slot 21
  for (const int col : {22, 25, 28, 31, 34, 39}) EXPECT_EQ(hm.screen.attrAt(12, col), 0x07) << col;
  EXPECT_EQ(hm.screen.attrAt(18, 32), 0x07);
  EXPECT_EQ(hm.screen.attrAt(20, 36), 0x07);
  // The panel covers rows 10 to 23 and columns 10 to 52; its shadow lies one row lower and two
  // columns to the right.
  EXPECT_EQ(hm.screen.attrAt(11, 53), 0x00);  // shadow
  EXPECT_EQ(hm.screen.attrAt(23, 54), 0x00);
  EXPECT_EQ(hm.screen.attrAt(24, 12), 0x00);
  EXPECT_EQ(hm.screen.attrAt(24, 54), 0x00);
  EXPECT_EQ(hm.row(25), std::string(80, ' '));
  EXPECT_EQ(hm.screen.attrAt(25, 1), 0x30);  // slot 1 on slot 20
  EXPECT_TRUE(hm.screen.cursorShown());
  EXPECT_EQ(hm.screen.row(), 12);
  EXPECT_EQ(hm.screen.col(), 23);
}

TEST_F(DateDialog, AcceptedValues) {
  const struct {
    // A full box moves on by itself and a short one needs Tab; 3 and 7 are then printed as 03 and
    // 07. A top margin overtyped with two blanks counts as 0.
    std::vector<std::string> keys;
    const char* date;
    int top, length;
  } cases[] = {
      {{"0", "3", "0", "7", "1", "9", "8", "9", keys::Enter}, "03-07-1989", 6, 66},
      {{"3", keys::Tab, "7", keys::Tab, "1", "9", "8", "9", keys::Enter}, "03-07-1989", 6, 66},
      {{"1", "2", "3", "1", "1", "0", "0", "0", keys::Enter}, "12-31-1000", 6, 66},
      {{"0", "2", "3", "1", "2", "0", "2", "4", keys::Enter}, "02-31-2024", 6, 66},  // no check by month
      {{"1", "2", "3", "1", "1", "9", "9", "0", "1", "8", keys::Enter}, "12-31-1990", 18, 66},
      {{"1", "2", "3", "1", "1", "9", "9", "0", " ", " ", "1", "1", "2"}, "12-31-1990", 0, 112},
  };
  for (const auto& c : cases) {
    HeadlessMachine fresh;
    Suite s = kov::test::startSuite(fresh, Program::Estimate, "1", "0");
    for (const auto& k : c.keys) fresh.keyboard.press(k);
    // In the last case 112 fills the page length box and the cursor goes round to Month, where
    // this Enter accepts. The other cases have accepted already and leave it unread.
    fresh.keyboard.press(keys::Enter);  // Month again after a full page length box
    const std::optional<DateDialogValues> accepted = [&]() -> std::optional<DateDialogValues> {
      try {
        return runDateDialog(s);
      } catch (const headless::KeysExhausted&) {
        return std::nullopt;
      }
    }();
    ASSERT_TRUE(accepted.has_value()) << c.date;
    const DateDialogValues& v = *accepted;
    EXPECT_EQ(reportDate(v.month, v.day, v.year), c.date);
    EXPECT_EQ(v.topMargin, c.top) << c.date;
    EXPECT_EQ(v.pageLength, c.length) << c.date;
    EXPECT_TRUE(fresh.speaker.beeps.empty()) << c.date;
  }
}

TEST_F(DateDialog, EnterAtOnceIsADateError) {
  EXPECT_FALSE(run("1", {keys::Enter}));
  EXPECT_EQ(hm.text(14, 16, 27), " Month (1-12), Day (1-31), ");
  EXPECT_EQ(hm.text(15, 16, 27), " Year must be 4 digits     ");
  EXPECT_EQ(hm.screen.attrAt(14, 16), 0x47);  // slot 6 on slot 23
  EXPECT_EQ(hm.text(21, 16, 31), std::string(31, ' '));
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  EXPECT_EQ(hm.screen.row(), 12);  // back to Month
  EXPECT_EQ(hm.screen.col(), 23);
}

TEST_F(DateDialog, RefusedDates) {
  // The first four fill the year and press Enter in the top margin box, the last presses it in the
  // open year box; the date is checked from either.
  const std::vector<std::string> cases[] = {
      {"1", "3", "0", "1", "2", "0", "0", "0", keys::Enter},  // month 13
      {"0", "0", "0", "1", "2", "0", "0", "0", keys::Enter},  // month 0
      {"0", "1", "3", "2", "2", "0", "0", "0", keys::Enter},  // day 32
      {"0", "1", "0", "0", "2", "0", "0", "0", keys::Enter},  // day 0
      {"0", "1", "0", "1", "9", "9", "9", keys::Enter},       // a three-digit year
  };
  for (const auto& keyList : cases) {
    HeadlessMachine fresh;
    Suite s = kov::test::startSuite(fresh, Program::Estimate, "3", "0");
    for (const auto& k : keyList) fresh.keyboard.press(k);
    try {
      runDateDialog(s);
      // A refusal keeps the dialog reading, so the exception is the expected way out; any return,
      // a cancel included, is a failure.
      ADD_FAILURE() << "accepted";
    } catch (const headless::KeysExhausted&) {
    }
    EXPECT_EQ(fresh.text(15, 16, 27), " Year must be 4 digits     ");
    EXPECT_EQ(fresh.screen.attrAt(15, 16), 0x07);  // plain in the monochrome scheme
    EXPECT_EQ(fresh.speaker.beeps.size(), 1u);
  }
}

TEST_F(DateDialog, PageErrorsReturnToTheTopMargin) {
  // The values next to the limits of 18, 66 and 112. The last one fills its box, so its Enter is
  // pressed in Month and still reports the page error.
  const std::vector<std::string> cases[] = {
      {"0", "3", "0", "7", "1", "9", "8", "9", "1", "9", keys::Enter},                  // margin 19
      {"0", "3", "0", "7", "1", "9", "8", "9", keys::Tab, "6", "5", keys::Enter},       // length 65
      {"0", "3", "0", "7", "1", "9", "8", "9", keys::Tab, "1", "1", "3", keys::Enter},  // length 113
  };
  for (const auto& keyList : cases) {
    HeadlessMachine fresh;
    Suite s = kov::test::startSuite(fresh, Program::Estimate, "1", "0");
    for (const auto& k : keyList) fresh.keyboard.press(k);
    try {
      runDateDialog(s);
      ADD_FAILURE() << "accepted";
    } catch (const headless::KeysExhausted&) {
    }
    EXPECT_EQ(fresh.text(21, 16, 31), " Top Margin must be 0 to 18,   ");
    EXPECT_EQ(fresh.text(22, 16, 31), " Page Length must be 66 to 112 ");
    EXPECT_EQ(fresh.text(14, 16, 27), std::string(27, ' '));
    EXPECT_EQ(fresh.speaker.beeps.size(), 1u);
    // The cursor goes to the top margin even when the length alone was wrong, and both lines of
    // the message appear.
    EXPECT_EQ(fresh.screen.row(), 18);
    EXPECT_EQ(fresh.screen.col(), 33);
  }
  // Corrected in place, the values pass.
  EXPECT_TRUE(
      run("1", {"0", "3", "0", "7", "1", "9", "8", "9", "1", "9", keys::Enter, "6", " ", keys::Enter}));
  // Back in the margin box, 6 and a blank overtype both digits of 19, and the trailing blank does
  // not count as a digit.
  EXPECT_EQ(values.topMargin, 6);
  EXPECT_EQ(hm.text(21, 16, 31), std::string(31, ' '));  // the message is gone
}

TEST_F(DateDialog, BothErrorsBeepTwiceAndReturnToMonth) {
  // Three Tabs pass the blank date boxes to the top margin. Both checks run and each beeps; the
  // date error decides where the cursor goes.
  EXPECT_FALSE(run("1", {keys::Tab, keys::Tab, keys::Tab, "1", "9", keys::Enter}));
  EXPECT_EQ(hm.text(14, 16, 27), " Month (1-12), Day (1-31), ");
  EXPECT_EQ(hm.text(21, 16, 31), " Top Margin must be 0 to 18,   ");
  EXPECT_EQ(hm.speaker.beeps.size(), 2u);
  EXPECT_EQ(hm.screen.row(), 12);
  EXPECT_EQ(hm.screen.col(), 23);
}

TEST_F(DateDialog, EscInAnyFieldCancels) {
  const std::vector<std::string> before[] = {{},
                                             {"0", "3"},
                                             {"0", "3", "0", "7"},
                                             {"0", "3", "0", "7", "1", "9", "8", "9"},
                                             {"0", "3", "0", "7", "1", "9", "8", "9", keys::Tab}};
  for (const auto& keyList : before) {
    HeadlessMachine fresh;
    Suite s = kov::test::startSuite(fresh, Program::Estimate, "1", "0");
    for (const auto& k : keyList) fresh.keyboard.press(k);
    fresh.keyboard.press(keys::Esc);
    // No catch here: a dialog that went on waiting would throw and fail the test, so a cancel
    // cannot be mistaken for running out of keys.
    EXPECT_FALSE(runDateDialog(s).has_value()) << keyList.size();
  }
}

// Rows 10 to 25 of the results screen, characters and colours.
std::vector<std::pair<std::string, std::string>> lowerScreen(const HeadlessMachine& hm) {
  std::vector<std::pair<std::string, std::string>> rows;
  // The panel starts at row 10, its shadow reaches row 24, and row 25 is blanked while the dialog
  // is open, so these rows cover what has to be restored.
  for (int row = 10; row <= 25; ++row) {
    std::string attrs;
    for (int col = 1; col <= 80; ++col) attrs += static_cast<char>(hm.screen.attrAt(row, col));
    rows.emplace_back(hm.row(row), attrs);
  }
  return rows;
}

TEST(ReportScreen, AfterTheDialogTheSignsAndKeysAreBack) {
  HeadlessMachine plain;
  test::writeEstimateFiles(plain);
  test::typeWorkedExample(plain);
  test::runEstimate(plain);

  const std::vector<std::string> afterF2[] = {
      {keys::Esc},                                            // cancelled
      {"0", "3", "0", "7", "1", "9", "8", "9", keys::Enter},  // printed
  };
  for (const auto& keyList : afterF2) {
    HeadlessMachine hm;
    test::writeEstimateFiles(hm);
    test::typeWorkedExample(hm);
    hm.keyboard.press(keys::F2);
    for (const auto& k : keyList) hm.keyboard.press(k);
    EXPECT_EQ(test::runEstimate(hm).end, RunResult::End::KeysExhausted);
    EXPECT_EQ(hm.printer.jobs.size(), keyList.size() > 1 ? 1u : 0u);
    EXPECT_EQ(lowerScreen(hm), lowerScreen(plain)) << keyList.size();
    EXPECT_EQ(hm.text(1, 71, 8), "F2-Print");
  }
}

TEST(ReportScreen, ThePlainLessThanKeyPrintsLikeF2AndPrintingRepeats) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm);
  test::typeWorkedExample(hm);
  hm.keyboard.press("<");
  hm.keyboard.type("03071989\r");
  hm.keyboard.press(keys::F2);
  hm.keyboard.type("12311999\r");
  hm.keyboard.press("<");
  test::runEstimate(hm);
  EXPECT_EQ(hm.printer.jobs.size(), 2u);
  EXPECT_EQ(hm.text(11, 22, 18), "ENTER CURRENT DATE");  // the third dialog waits
  ASSERT_EQ(hm.printer.jobs.size(), 2u);
  EXPECT_EQ(hm.printer.jobs[1].lines[11], "                       Dialogue Dated: 12-31-1999");
}

TEST(ReportScreen, AFailingPrinterIsReportedAndTheScreenGoesOn) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm);
  hm.printer.failing = true;
  test::typeWorkedExample(hm);
  hm.keyboard.press(keys::F2);
  hm.keyboard.type("03071989\r");
  hm.keyboard.press(keys::Esc, 100);
  const RunResult result = test::runEstimate(hm);
  EXPECT_TRUE(hm.printer.jobs.empty());
  // The failure gives one beep and no job. The key line and the signs are drawn again, and Esc
  // still goes to the menu.
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  EXPECT_EQ(hm.text(25, 63, 18), "◄─┘ Redo Estimate ");
  EXPECT_EQ(hm.text(14, 49, 20), "Exercise; Less sugar");
  EXPECT_EQ(result.program, "vorn");
}

}  // namespace
}  // namespace kov::estimate
