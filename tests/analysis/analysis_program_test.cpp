// vor6ovl on the headless machine: from start-up through the gauge to the
// key loop, redo, printing and the way back to the menu.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/analysis_flow.h"
#include "core/print_setup.h"
#include "core/program.h"
#include "platform/keys.h"
#include "tests/support/suite_files.h"

namespace kov::analysis {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

// Plain concatenation, with no padding or length check. Month, day and year take 2 + 2 + 4
// characters and the seven signs 3 apiece, so a full entry is 8 + 21 = 29. The signs go in the
// stored order: age, weight, pulse, systolic, diastolic, cholesterol, triglyceride.
std::string entryText(std::string_view month, std::string_view day, std::string_view year,
                      std::initializer_list<std::string_view> signs) {
  std::string text = std::string(month) + std::string(day) + std::string(year);
  for (const auto sign : signs) text += sign;
  return text;
}

// Entry 3 is analysed: 03-07-1989, age 45, weight 175, pulse "6 7",
// systolic 181, diastolic " 93", cholesterol 265, triglyceride 186. For a
// man 5 ft 10 that is 3 + 1 + 6 + 2 + 4 + 2 = 18 points: Poor, gauge level 60.
const std::string kEntry3 = entryText("03", "07", "1989", {"45 ", "175", "6 7", "181", " 93", "265", "186"});
// Entry 1 would score otherwise; it must not be the one analysed.
const std::string kEntry1 = entryText("01", "02", "1988", {" 30", "150", " 60", "120", " 80", "180", "150"});

// Row-major copy of the screen: the cell at row r, column c lands at index (r - 1) * kCols + c -
// 1. Tests compare whole cells instead of row text, and take the copy because the machine's screen
// changes with the next run.
std::vector<Cell> snapshot(const HeadlessMachine& hm) {
  std::vector<Cell> cells;
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kCols; ++c) cells.push_back(hm.screen.cell(r, c));
  }
  return cells;
}

// Goes into failure messages beside a snapshot comparison, where a list of differing cells would
// be hard to read. It carries the characters but not the attributes, so two equal texts can still
// belong to differing snapshots.
std::string screenText(const HeadlessMachine& hm) {
  std::string text;
  for (int r = 1; r <= Screen::kRows; ++r) text += hm.row(r) + "\n";
  return text;
}

// A test prepares the machine's files, queues its keys and then calls run(). The order matters,
// since the program reads files and keys while run() is under way.
class AnalysisProgram : public ::testing::Test {
 protected:
  // A man 5 ft 10 whose log holds entries 1 and 3; the hand-off selects `entry`.
  void prepare(HeadlessMachine& machine, int entry = 3, const std::string& sound = "1",
               const std::string& entry3 = kEntry3) {
    // Sex 'm' and 5 ft 10 give the weight limit of 162 that the expected tables rest on.
    MemberRecord record = test::makeRecord({'r', "Smith", "Anna", 'm', 5, 10});
    // Entry k starts at offset (k - 1) * 29, so entry 3 starts at 58 and entry 2 between them
    // stays blank. A replacement text must be exactly 29 characters long: any other length would
    // resize the area and shift the entries behind it.
    std::string area(MemberRecord::kLogAreaSize, ' ');
    area.replace(0, 29, kEntry1);
    area.replace(2 * 29, 29, entry3);
    record.setLogArea(area);
    test::writeMembers(machine, {record});
    test::writeHandoffFile(machine, test::handoffFor("p", 1, static_cast<std::int16_t>(entry)));
    test::writeSettingsFile(machine, "1", sound);
  }

  // The machine's result carries the exit status alone, so a test that also needs the message
  // passes `end`. It is written only after runSuiteProgram returns; if control leaves that call
  // another way, *end keeps its old value.
  static RunResult run(HeadlessMachine& machine, ProgramEnd* end = nullptr) {
    return machine.run([&](Machine& m) {
      const ProgramEnd ended = runSuiteProgram(m, Program::Analysis, runAnalysisProgram);
      if (end != nullptr) *end = ended;
      return ended.status;
    });
  }

  // Matches the pitch exactly and ignores order and duration. The tests count 1200 Hz for the
  // rating display and 500 Hz for the signs and the end.
  static int tonesOf(const HeadlessMachine& machine, int hz) {
    int count = 0;
    for (const auto& tone : machine.speaker.tones) count += tone.hz == hz ? 1 : 0;
    return count;
  }

  // The screen of a run that reached the key loop with no key pressed.
  std::vector<Cell> resultsScreen(const std::string& sound = "1") {
    // A machine of its own, so the reference run leaves no tones, print jobs or used-up keys on
    // `hm`.
    HeadlessMachine plain;
    prepare(plain, 3, sound);
    // EXPECT, not ASSERT: a fatal assertion returns without a value and so does not compile in a
    // function that returns a vector.
    EXPECT_EQ(run(plain).end, RunResult::End::KeysExhausted);
    return snapshot(plain);
  }

  // GoogleTest builds a new fixture for each test, so this machine starts fresh every time.
  HeadlessMachine hm;
};

TEST_F(AnalysisProgram, RunsToTheKeyLoopWithRatingSignsAndAdvice) {
  prepare(hm);
  ASSERT_EQ(run(hm).end, RunResult::End::KeysExhausted);

  // Title bar and the key-help line.
  EXPECT_EQ(hm.text(1, 14, 20), "Fitness Analysis  - ");
  // The heading fills a field of 33 columns: 19 characters of text and 14 blanks, columns 35 to
  // 67.
  EXPECT_EQ(hm.text(1, 35, 33), "Runner: Smith, Anna" + std::string(14, ' '));
  EXPECT_EQ(hm.text(1, 71, 8), "F2-Print");
  EXPECT_EQ(hm.screen.attrAt(1, 71), makeAttribute(0, 3));
  // The left hint takes 15 columns and the gap 47, so the redo hint starts at column 63, where the
  // next line checks the attribute. Columns count characters, not UTF-8 bytes.
  EXPECT_EQ(hm.row(25), "  Esc-Prev Menu" + std::string(47, ' ') + "◄─┘ Redo Estimate ");
  EXPECT_EQ(hm.screen.attrAt(25, 63), makeAttribute(0, 3));
  // 28 blanks put the text at column 29. It opens with two blanks of its own, so the first letter
  // is at column 31, the column checked next.
  EXPECT_EQ(hm.row(9), std::string(28, ' ') + "  Analysis is Complete" + std::string(30, ' '));
  EXPECT_EQ(hm.screen.attrAt(9, 31), makeAttribute(15, 0));

  // The rating line on the Poor row, over the band's name; its needle at column 58.
  EXPECT_EQ(hm.text(6, 1, 24), "║ Your Rating ───►  Poor");
  // Column 3 is the first letter of "Your Rating" and column 21 that of "Poor". The needle shares
  // attribute 31 with the band name, while column 57 just left of it has colour 4, so a needle
  // drawn one column off fails here.
  EXPECT_EQ(hm.screen.attrAt(6, 3), makeAttribute(15, 0));
  EXPECT_EQ(hm.screen.attrAt(6, 21), makeAttribute(31, 0));
  EXPECT_EQ(hm.screen.attrAt(6, 58), makeAttribute(31, 0));
  EXPECT_EQ(hm.screen.attrAt(6, 57), makeAttribute(4, 0));
  // The other four band rows. Columns 3 to 13 are the eleven that "Your Rating" would fill, so
  // they must be blank.
  for (const int row : {3, 4, 5, 7}) EXPECT_EQ(hm.text(row, 3, 11), "           ") << row;
  // The bars the gauge did not reach stay empty, in their band's colour.
  std::string emptyBar;
  // The block character takes several bytes in UTF-8, so the string has to be built by appending;
  // the count-and-char constructor cannot do it. Forty of them span columns 35 to 74, from the
  // needle column of level 0 to that of level 100.
  for (int k = 0; k < 40; ++k) emptyBar += "▀";
  EXPECT_EQ(hm.text(3, 35, 40), emptyBar);
  EXPECT_EQ(hm.screen.attrAt(3, 50), makeAttribute(2, 0));
  EXPECT_EQ(hm.screen.attrAt(5, 50), makeAttribute(6, 0));
  EXPECT_EQ(hm.screen.attrAt(3, 1), makeAttribute(14, 0));
  EXPECT_EQ(hm.text(10, 37, 5), "Signs");
  EXPECT_EQ(hm.screen.attrAt(10, 37), makeAttribute(15, 1));

  // The screen shows the limit plus one after "<", but the excess counts from the limit itself:
  // weight 175 against limit 162 reads "< 163" and " 13 ", not 12. Points and advice have separate
  // thresholds, so diastolic 93 with excess 4 costs 2 points and still reads "Okay".
  const struct {
    int row;
    // Expected texts include the blanks around the number, so leftovers of a longer number beside
    // it would be noticed.
    const char *is, *shouldBe, *excess, *need;
    bool okay;
    // An empty string demands a blank row. The null for triglyceride skips the check, because row
    // 24 below it is the table's bottom rule.
    const char* below;  // the row under the sign, from column 49
  } signs[] = {
      {13, " 175 ", "< 163 ", " 13 ", "Diet, Exercise", false, ""},
      {15, " 67 ", "< 69 ", " 0 ", "Okay", true, ""},
      {17, " 181 ", "< 140 ", " 42 ", "Diet, Exercise", false, "    Consider prescribed drugs"},
      {19, " 93 ", "< 90 ", " 4 ", "Okay", true, ""},
      {21, " 265 ", "< 200 ", " 66 ", "Proper foods, Exercise", false, "    Consider prescribed drugs"},
      {23, " 186 ", "< 161 ", " 26 ", "Less sugars, Less fat", false, nullptr},
  };
  for (const auto& s : signs) {
    // The byte length serves as the column count here because these texts are plain ASCII.
    const auto width = [](const char* text) { return static_cast<int>(std::string_view(text).size()); };
    EXPECT_EQ(hm.text(s.row, 20, width(s.is)), s.is) << s.row;
    EXPECT_EQ(hm.text(s.row, 30, width(s.shouldBe)), s.shouldBe) << s.row;
    EXPECT_EQ(hm.text(s.row, 40, width(s.excess)), s.excess) << s.row;
    EXPECT_EQ(hm.text(s.row, 49, width(s.need)), s.need) << s.row;
    // The texts at columns 20 and 40 open with a blank, so 21 and 41 are the first digits of value
    // and excess. Column 30 is the "<" itself.
    EXPECT_EQ(hm.screen.attrAt(s.row, 21), makeAttribute(15, 1)) << s.row;
    EXPECT_EQ(hm.screen.attrAt(s.row, 30), makeAttribute(7, 1)) << s.row;
    EXPECT_EQ(hm.screen.attrAt(s.row, 41), makeAttribute(15, 1)) << s.row;
    // Advice that asks for action has the brighter attribute 15, and "Okay" has 7.
    EXPECT_EQ(hm.screen.attrAt(s.row, 49), s.okay ? makeAttribute(7, 1) : makeAttribute(15, 1)) << s.row;
    if (s.below != nullptr) {
      std::string below = s.below;
      // Padded to the full advice column, 49 to 79, so that text left over behind the expected
      // words is caught too.
      below.resize(31, ' ');
      EXPECT_EQ(hm.text(s.row + 1, 49, 31), below) << s.row;
    }
  }
  // Nothing strays over the table's rules.
  EXPECT_EQ(hm.row(17), "║   Systolic     │  181  │   < 140   │  42    │ Diet, Exercise                 ║");
  EXPECT_EQ(hm.row(18), "║                │       │           │        │     Consider prescribed drugs  ║");
  EXPECT_EQ(hm.row(24), "╚════════════════╧═══════╧═══════════╧════════╧════════════════════════════════╝");

  // Eighteen clicks and one more for the rating, eight for the signs and the end.
  EXPECT_EQ(tonesOf(hm, 1200), 19);
  EXPECT_EQ(tonesOf(hm, 500), 8);
}

TEST_F(AnalysisProgram, EnterRunsTheAnalysisAgainWithTheSameResult) {
  const std::vector<Cell> once = resultsScreen();
  prepare(hm);
  // Time 1000 lies far beyond the five-second wait of the display, so the key loop is already
  // running when Enter arrives.
  hm.keyboard.press(keys::Enter, 1000);
  ASSERT_EQ(run(hm).end, RunResult::End::KeysExhausted);
  EXPECT_EQ(tonesOf(hm, 1200), 2 * 19);  // the whole results display, twice
  // Equal cells show that the second pass leaves no trace of the first, such as a doubled needle
  // or an old advice text.
  EXPECT_EQ(snapshot(hm), once) << screenText(hm);
}

TEST_F(AnalysisProgram, F2PrintsTheReportOnAFullPageAndRepaintsTheScreen) {
  const std::vector<Cell> before = resultsScreen();
  prepare(hm);
  // F2 opens the print dialog and the following Enter accepts it, so one printout needs two keys.
  hm.keyboard.press(keys::F2, 1000);
  hm.keyboard.press(keys::Enter, 1000);  // the dialog's defaults: margin 6, length 66
  ASSERT_EQ(run(hm).end, RunResult::End::KeysExhausted);

  ASSERT_EQ(hm.printer.jobs.size(), 1u);
  const std::vector<std::string>& lines = hm.printer.jobs[0].lines;
  ASSERT_EQ(lines.size(), 66u);
  for (int k = 0; k < 66; ++k) {
    // Six margin lines come first, then the 39 report lines at indexes 6 to 44, so the filling up
    // to 66 starts at 45. Margin and filling are empty strings, unlike a blank line inside the
    // report, which is 78 spaces.
    if (k < 6 || k >= 45) {
      EXPECT_EQ(lines[static_cast<std::size_t>(k)], "") << k;
    }
  }
  // Report line n is page line 6 + n.
  const auto at = [&](int n, int col, int width) {
    return lines[static_cast<std::size_t>(5 + n)].substr(static_cast<std::size_t>(col - 1),
                                                         static_cast<std::size_t>(width));
  };
  EXPECT_EQ(at(1, 25, 31), "F I T N E S S   A N A L Y S I S");
  EXPECT_EQ(at(3, 29, 31), "Runner: Smith, Anna" + std::string(12, ' '));
  EXPECT_EQ(at(4, 32, 6), "Age: 4");
  // "Age: " takes columns 32 to 36, so the number starts at 37.
  EXPECT_EQ(at(4, 37, 3), "45 ");
  EXPECT_EQ(at(6, 53, 10), "03-07-1989");
  EXPECT_EQ(at(18, 1, 20), "   Your Rating ---> ");
  // The mark stands at column 58, like the needle on the screen.
  EXPECT_EQ(at(18, 58, 1), "*");
  EXPECT_EQ(at(12, 4, 16), std::string(16, ' '));
  const struct {
    int line;
    // Numbers are left-aligned on paper, and they are the parsed ones: the log's "6 7" prints as
    // "67 " and its " 93" as "93 ".
    const char *value, *limit, *excess, *advice;
  } signs[] = {
      {29, "175", "163", "13", "Diet, Exercise"},         {31, "67 ", "69 ", "0 ", "Okay "},
      {33, "181", "140", "42", "Diet, Exercise"},         {35, "93 ", "90 ", "4 ", "Okay "},
      {37, "265", "200", "66", "Proper foods, Exercise"}, {39, "186", "161", "26", "Less sugars, Less fat"},
  };
  for (const auto& s : signs) {
    const auto width = [](const char* text) { return static_cast<int>(std::string_view(text).size()); };
    EXPECT_EQ(at(s.line, 23, width(s.value)), s.value) << s.line;
    EXPECT_EQ(at(s.line, 33, 1), "<") << s.line;
    EXPECT_EQ(at(s.line, 35, width(s.limit)), s.limit) << s.line;
    EXPECT_EQ(at(s.line, 44, width(s.excess)), s.excess) << s.line;
    EXPECT_EQ(at(s.line, 53, width(s.advice)), s.advice) << s.line;
  }
  EXPECT_EQ(at(34, 53, 27), "  Consider prescribed drugs");
  EXPECT_EQ(at(38, 53, 27), "  Consider prescribed drugs");
  EXPECT_EQ(lines[5 + 36], std::string(78, ' '));

  // The rows the dialog covered are back as they were, the triglyceride row
  // untouched, the key-help line redrawn and "F2-Print" still on row 1.
  EXPECT_EQ(snapshot(hm), before) << screenText(hm);
}

TEST_F(AnalysisProgram, PrintingAgainGivesTheSamePageAndTheLessThanKeyPrintsToo) {
  prepare(hm);
  // The literal needs the explicit std::string: the braced list must hold one type for `auto` to
  // deduce it.
  for (const auto& key : {keys::F2, std::string("<")}) {
    hm.keyboard.press(key, 1000);
    hm.keyboard.press(keys::Enter, 1000);
  }
  ASSERT_EQ(run(hm).end, RunResult::End::KeysExhausted);
  ASSERT_EQ(hm.printer.jobs.size(), 2u);
  // Comparing whole jobs shows that printing changes nothing in the run that a later printout
  // depends on.
  EXPECT_EQ(hm.printer.jobs[0].lines, hm.printer.jobs[1].lines);
}

TEST_F(AnalysisProgram, EscInTheDialogPrintsNothingAndRepaints) {
  const std::vector<Cell> before = resultsScreen();
  prepare(hm);
  hm.keyboard.press(keys::F2, 1000);
  hm.keyboard.press(keys::Esc, 1000);
  // The run must end by running out of keys, not by being replaced: the dialog takes this Esc, and
  // it does not also leave the program.
  ASSERT_EQ(run(hm).end, RunResult::End::KeysExhausted);
  EXPECT_TRUE(hm.printer.jobs.empty());
  EXPECT_EQ(snapshot(hm), before) << screenText(hm);
}

TEST_F(AnalysisProgram, AFailingPrinterIsReportedThenTheScreenComesBack) {
  const std::vector<Cell> before = resultsScreen();
  prepare(hm);
  hm.printer.failing = true;
  hm.keyboard.press(keys::F2, 1000);
  hm.keyboard.press(keys::Enter, 1000);
  ASSERT_EQ(run(hm).end, RunResult::End::KeysExhausted);
  EXPECT_TRUE(hm.printer.jobs.empty());
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  // No key follows the Enter, so the error display goes away by itself and the results return
  // without one.
  EXPECT_EQ(snapshot(hm), before) << screenText(hm);

  // The key loop goes on: Esc still leaves for the menu.
  HeadlessMachine again;
  prepare(again);
  again.printer.failing = true;
  again.keyboard.press(keys::F2, 1000);
  again.keyboard.press(keys::Enter, 1000);
  again.keyboard.press(keys::Esc, 2000);
  const RunResult result = run(again);
  // Replaced means that another program took over; `program` names the one started.
  EXPECT_EQ(result.end, RunResult::End::Replaced);
  EXPECT_EQ(result.program, "vorn");
}

TEST_F(AnalysisProgram, EscLeavesForTheMenu) {
  prepare(hm);
  hm.keyboard.press(keys::Esc, 1000);
  const RunResult result = run(hm);
  EXPECT_EQ(result.end, RunResult::End::Replaced);
  EXPECT_EQ(result.program, "vorn");
  EXPECT_TRUE(hm.printer.jobs.empty());
}

TEST_F(AnalysisProgram, EscDuringTheAnimationIsReadByTheKeyLoop) {
  prepare(hm);
  hm.keyboard.press(keys::Esc, 1.0);  // during the five-second wait
  const RunResult result = run(hm);
  EXPECT_EQ(result.end, RunResult::End::Replaced);
  EXPECT_EQ(result.program, "vorn");
  // The results display still ran to its end.
  EXPECT_EQ(tonesOf(hm, 1200), 19);
  EXPECT_EQ(hm.text(9, 29, 22), "  Analysis is Complete");
}

TEST_F(AnalysisProgram, WithTheSoundOffTheSameScreenComesSilently) {
  // Asks for sound explicitly, so the two runs differ in that one setting.
  const std::vector<Cell> withSound = resultsScreen("1");
  prepare(hm, 3, "0");
  ASSERT_EQ(run(hm).end, RunResult::End::KeysExhausted);
  EXPECT_TRUE(hm.speaker.tones.empty());
  EXPECT_EQ(snapshot(hm), withSound);
}

TEST_F(AnalysisProgram, ABlankEntryIsAnalysedAsZeros) {
  // Blank fields read as 0, which is below every limit, so the score is 0 and the rating
  // Excellent. The weight limit still comes from the member's height and stays 162, shown as 163.
  prepare(hm, 3, "1", std::string(29, ' '));
  ASSERT_EQ(run(hm).end, RunResult::End::KeysExhausted);
  EXPECT_EQ(hm.text(3, 1, 30), "║ Your Rating ───►  Excellent ");
  EXPECT_EQ(hm.screen.attrAt(3, 74), makeAttribute(31, 0));  // level 100
  EXPECT_EQ(hm.text(13, 19, 7), "  0    ");
  EXPECT_EQ(hm.text(13, 30, 6), "< 163 ");
  EXPECT_EQ(hm.text(13, 40, 3), " 0 ");
  EXPECT_EQ(hm.text(13, 49, 5), "Okay ");
  EXPECT_EQ(hm.text(15, 30, 5), "< 61 ");  // age 0: the youngest pulse limit
}

TEST_F(AnalysisProgram, AnEntryNumberOutsideTheLogStopsBeforeAnythingIsDrawn) {
  // The log has nine entries, numbered from 1. The values are the nearest misses on both sides, a
  // negative one and the largest 16-bit number.
  for (const int entry : {0, 10, -1, 32767}) {
    HeadlessMachine machine;
    prepare(machine, entry);
    ProgramEnd end;
    const RunResult result = run(machine, &end);
    const std::string message = "Bad record number: entry " + std::to_string(entry);
    EXPECT_EQ(result.end, RunResult::End::Returned) << entry;
    EXPECT_EQ(result.status, 2) << entry;
    EXPECT_EQ(end.message, message);
    EXPECT_EQ(machine.text(10, 25, static_cast<int>(message.size())), message);
    // A blank title row and no tones show that the number is checked before the display begins.
    EXPECT_EQ(machine.row(1), std::string(80, ' ')) << entry;
    EXPECT_TRUE(machine.speaker.tones.empty()) << entry;
  }
  // Entry 9, the last of the log, is analysed.
  HeadlessMachine last;
  // prepare() fills entries 1 and 3 only, so entry 9 is blank and is analysed as zeros; the point
  // is that the upper bound is inclusive.
  prepare(last, 9);
  EXPECT_EQ(run(last).end, RunResult::End::KeysExhausted);
  EXPECT_EQ(last.text(9, 29, 22), "  Analysis is Complete");
}

}  // namespace
}  // namespace kov::analysis
