// The entry selection: the pointer, the completeness test and the hand-over
// of the chosen entry to the analysis.
#include "vitallog/entry_selection.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/handoff.h"
#include "core/program.h"
#include "platform/keys.h"
#include "tests/vitallog/log_test_support.h"
#include "vitallog/vitallog_flow.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;
using test::pressKeys;

// Which rows show the pointer.
std::vector<int> pointerRows(const HeadlessMachine& hm) {
  std::vector<int> rows;
  // Rows and columns count from 1; the pointer stands in column 2, left of the table. Collecting
  // every row that shows it also catches a pointer left behind after a move.
  for (int row = 1; row <= 25; ++row) {
    if (hm.text(row, 2, 1) == "►") rows.push_back(row);
  }
  return rows;
}

TEST(EntrySelection, TurnsTheLogScreenIntoAChooser) {
  HeadlessMachine hm;
  test::LogSession session(hm, test::sampleEntries(1), "1", {'r', "Smith", "Anna"}, "p");
  EXPECT_TRUE(session.select());
  // Rows are compared over all 80 columns, trailing blanks included: 3 blanks, a box edge of 30
  // columns and 47 blanks.
  EXPECT_EQ(hm.row(1), "   ╔════════════════════════════╗" + std::string(47, ' '));
  EXPECT_EQ(hm.row(2), "   ║  Select the entry for use  ╠══════════════════════════════════════════════╗");
  EXPECT_EQ(hm.row(3),
            "   ║  in the fitness analysis   ║ Log  -  Runner: Smith, Anna" + std::string(18, ' ') + "║");
  EXPECT_EQ(hm.row(4), "   ╠═══════════╤════╤═══════╤═══╩══╤════════╤═════════╤═══════════╤════════════╣");
  EXPECT_EQ(hm.row(5), "   ║    Date   │Age │Weight │Pulse │Systolic│Diastolic│Cholesterol│Triglyceride║");
  EXPECT_EQ(hm.row(25), " Esc-Prev Menu                   Up                 Down             ◄─┘ Select ");
  EXPECT_EQ(hm.screen.attrAt(1, 4), makeAttribute(7, 1));    // slot 6 on slot 19
  // Column 40 lies right of the small box, which ends in column 33, so this is the colour of a
  // blank cell.
  EXPECT_EQ(hm.screen.attrAt(1, 40), makeAttribute(0, 1));   // slot 1 on slot 19
  EXPECT_EQ(hm.screen.attrAt(2, 7), makeAttribute(14, 1));   // slot 10 on slot 19
  EXPECT_EQ(hm.screen.attrAt(3, 35), makeAttribute(15, 1));  // slot 9 on slot 19
  EXPECT_EQ(hm.screen.attrAt(25, 1), makeAttribute(0, 7));
  // The pointer itself: with one entry filled it stands on row 7.
  EXPECT_EQ(hm.screen.attrAt(7, 2), makeAttribute(14, 1));
  EXPECT_FALSE(hm.screen.cursorShown());

  // The same screen with "3" in place of "1" as the session's third argument: the blue background
  // 1 gives way to 0, and the 14 at row 2, column 7 becomes 15.
  HeadlessMachine mono;
  test::LogSession fixed(mono, {}, "3", {}, "p");
  fixed.select();
  EXPECT_EQ(mono.screen.attrAt(1, 40), makeAttribute(7, 0));
  EXPECT_EQ(mono.screen.attrAt(2, 7), makeAttribute(15, 0));
  EXPECT_EQ(mono.screen.attrAt(25, 1), makeAttribute(7, 0));
}

TEST(EntrySelection, PointerStartsOnTheLastFilledEntryAndWraps) {
  // Entry n stands on row 5 + 2n, so entry 1 is on row 7, entry 3 on row 11 and entry 9 on row 23.
  // An empty log starts on entry 1. The pointer may also go to unfilled entries: from entry 3,
  // Down twice and Up once ends on entry 4, row 13.
  const struct {
    const char* what;
    std::vector<LogEntry> entries;
    std::vector<std::string> keys;
    int row;
  } cases[] = {
      {"empty log", {}, {}, 7},
      {"entries 1 to 3", test::sampleEntries(3), {}, 11},
      {"full log", test::sampleEntries(9), {}, 23},
      {"Up from entry 1 goes to entry 9", {}, {keys::Up}, 23},
      {"Down from entry 9 goes to entry 1", test::sampleEntries(9), {keys::Down}, 7},
      {"Down and Up", test::sampleEntries(3), {keys::Down, keys::Down, keys::Up}, 13},
      {"typed letters and other keys do nothing",
       test::sampleEntries(3),
       {"P", "H", "x", keys::F1, keys::F2, keys::CtrlS, keys::Tab, keys::Left},
       11},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::LogSession session(hm, c.entries, "1", {}, "p");
    // The keys are queued before select() runs. None of them is Enter, so no entry is chosen and
    // the screen can be read as the last key left it.
    for (const auto& key : c.keys) hm.keyboard.press(key);
    EXPECT_TRUE(session.select()) << c.what;
    EXPECT_EQ(pointerRows(hm), std::vector<int>{c.row}) << c.what;
  }
}

TEST(EntrySelection, OtherKeysChangeNothing) {
  HeadlessMachine hm;
  test::LogSession session(hm, test::sampleEntries(3), "1", {}, "p");
  pressKeys(hm, {"5", keys::F1, keys::F2, keys::CtrlS, keys::Backspace, keys::Delete});
  EXPECT_TRUE(session.select());
  // The keyboard records the screen at each wait for a key, so the last shot shows the effect of
  // all the keys and shot 0 the untouched screen. Whole cells are compared, so a change of colour
  // alone would fail too.
  EXPECT_EQ(session.keyboard.beforeKeys.back().cells, session.beforeKey(0).cells);
  EXPECT_TRUE(hm.printer.jobs.empty());
}

TEST(EntrySelection, AnIncompleteEntryIsRefusedUntilThePointerMoves) {
  std::vector<LogEntry> entries = test::sampleEntries(2);
  // A field of blanks counts as missing. The entry still counts as filled for the pointer, which
  // starts on it, so the first Enter meets the incomplete entry without any move.
  entries[1].setField(log_field::kCholesterol, "   ");
  HeadlessMachine hm;
  test::LogSession session(hm, entries, "1", {'w', "Smith", "Anna"}, "p");
  pressKeys(hm, {keys::Enter, keys::Enter, keys::Up});
  EXPECT_TRUE(session.select());

  // Shot 1 is taken after the first Enter and before the second.
  const test::ScreenShot& refused = session.beforeKey(1);
  std::string message;
  // The cells lie row after row, counted from 0, so row 3, column c is at 2 * 80 + c - 1. Columns
  // 35 to 79 give 45 characters, and the message has to fill exactly these.
  for (int c = 35; c < 80; ++c) message.push_back(static_cast<char>(refused.cells[2 * 80 + c - 1].ch));
  EXPECT_EQ(message, kInvalidEntryText);
  EXPECT_EQ(refused.cells[2 * 80 + 34].attr, makeAttribute(15, 4));  // slot 9 on slot 23
  EXPECT_EQ(hm.speaker.beeps.size(), 2u);                            // each Enter on it beeps again
  EXPECT_FALSE(session.chosen.has_value());

  // Up brings back the title (its blanks now all in the title's colours) and moves on.
  const test::ScreenShot& restored = session.keyboard.beforeKeys.back();
  const test::ScreenShot& first = session.beforeKey(0);
  for (int c = 0; c < 80; ++c) {
    const Cell now = restored.cells[2 * 80 + c];
    const Cell before = first.cells[2 * 80 + c];
    EXPECT_EQ(now.ch, before.ch) << "column " << c + 1;
    // A blank shows no foreground, so its foreground may differ from the first shot.
    if (now.ch != ' ') {
      EXPECT_EQ(now.attr, before.attr) << "column " << c + 1;
    }
    // The mask 0x70 keeps the three background bits; these must agree in blanks too, or a patch of
    // the message's red would stay visible.
    EXPECT_EQ(now.attr & 0x70, before.attr & 0x70) << "column " << c + 1;
  }
  EXPECT_EQ(hm.text(3, 35, 27), "Log  -  Walker: Smith, Anna");
  EXPECT_EQ(pointerRows(hm), std::vector<int>{7});
}

// The whole program in selection mode, watching kov.ovl as the next program starts.
struct SelectionRun {
  // Runs the program on a launcher that keeps the contents of the hand-over file at the moment the
  // next program starts. The path can be changed because the file lies elsewhere when running from
  // drive A.
  explicit SelectionRun(HeadlessMachine& h, std::string ovl = "kov.ovl")
      : hm(h), launcher(h, std::move(ovl)) {}
  RunResult run(const std::function<void(Suite&)>& afterStartUp = {}) {
    // The machine that hm.run offers is left unused. The program gets the member machine, which
    // has the same screen, keyboard and other devices but the watching launcher.
    return hm.run([&](Machine&) {
      const ProgramEnd end = runSuiteProgram(machine, Program::VitalLog, [&](Suite& suite) {
        // Called after start-up and before the log runs, so a test can change the disk in between;
        // an empty function is skipped.
        if (afterStartUp) afterStartUp(suite);
        runVitalLog(suite);
      });
      return end.status;
    });
  }
  // Members are initialised in the order declared. machine is built from hm and launcher, so it
  // has to stay below both.
  HeadlessMachine& hm;
  test::HandoffWatchingLauncher launcher;
  Machine machine{hm.screen, hm.keyboard, hm.clock, hm.speaker, hm.printer, launcher, hm.disk};
};

TEST(EntrySelection, TheChosenEntryIsWrittenToKovOvlBeforeTheAnalysisStarts) {
  std::vector<LogEntry> entries = test::sampleEntries(2);
  // The fields carry blanks on either side and must still count as filled. As the third and last
  // entry it has the pointer at the start, so a single Enter chooses it.
  entries.push_back(test::logEntry({" 3", "2 ", " 20 ", " 1 ", "  7", "6  ", " 5 ", "4  ", "3  ", "2  "}));
  HeadlessMachine hm;
  test::writeLogFiles(hm, "p", entries);
  HandoffState handoff = test::handoffFor("p", 1, 7, "Doe, Jane");
  // Values out of the ordinary, so that the comparison of the whole text below shows they are
  // carried over unchanged.
  handoff.text1 = "x";
  handoff.text3 = "q";
  test::writeHandoffFile(hm, handoff);
  hm.keyboard.press(keys::Enter);

  SelectionRun selection(hm);
  const RunResult result = selection.run();
  EXPECT_EQ(result.end, RunResult::End::Replaced);
  EXPECT_EQ(result.program, "vor6ovl");
  // The entry number is the one field allowed to differ from what the program was given.
  handoff.entryNumber = 3;
  EXPECT_EQ(selection.launcher.handoffAtStart, formatHandoff(handoff));
  EXPECT_EQ(hm.screen.attrAt(25, 80), makeAttribute(7, 7));  // slot 6 on slot 21 in the last cell
  EXPECT_NE(hm.text(15, 30, 12), "Please wait:");            // no banner from drive C
}

TEST(EntrySelection, EscGoesBackToTheMenuLeavingKovOvlAsItWas) {
  HeadlessMachine hm;
  test::writeLogFiles(hm, "p", test::sampleEntries(3));
  const std::string original = "\"1\",\"p\",\"\",1,\"Doe, Jane\",2\n";
  hm.writeFile("kov.ovl", original);
  pressKeys(hm, {keys::Up, keys::Esc});
  SelectionRun selection(hm);
  const RunResult result = selection.run();
  EXPECT_EQ(result.program, "vorn");
  // Compared as raw text, so even a rewrite with equal values in another layout would be noticed.
  // The Up before Esc moves the pointer but must not reach the file.
  EXPECT_EQ(selection.launcher.handoffAtStart, original);
}

TEST(EntrySelection, WhenKovOvlCannotBeRewrittenTheAnalysisIsNotStarted) {
  HeadlessMachine hm;
  test::writeLogFiles(hm, "p", test::sampleEntries(3));
  hm.keyboard.press(keys::Enter);
  SelectionRun selection(hm);
  const RunResult result = selection.run([&](Suite&) {
    // A folder in its place: the rewrite cannot rename over it.
    std::filesystem::remove(hm.file("kov.ovl"));
    // The inner folder keeps kov.ovl from being an empty folder, which a simple remove could clear
    // out of the way.
    std::filesystem::create_directories(hm.file("kov.ovl") / "inside");
  });
  EXPECT_EQ(result.end, RunResult::End::Replaced);
  // The menu starts in place of the analysis, with the reason left on row 25.
  EXPECT_EQ(result.program, "vorn");
  EXPECT_EQ(hm.text(25, 1, 52), kHandoffNotWrittenText);
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
}

TEST(EntrySelection, AnAnalysisThatCannotBeStartedStopsTheProgram) {
  HeadlessMachine hm;
  test::writeLogFiles(hm, "p", test::sampleEntries(1));
  hm.launcher.missing = {"vor6ovl"};
  hm.keyboard.press(keys::Enter);
  const RunResult result = test::runVitalLogProgram(hm);
  EXPECT_EQ(result.end, RunResult::End::Returned);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(hm.text(10, 25, 28), "Program not started: vor6ovl");
  // The hand-over is written before the start is tried, so the file names entry 1 although the
  // analysis never ran.
  EXPECT_EQ(parseHandoff(hm.readFile("kov.ovl")).entryNumber, 1);
}

TEST(EntrySelection, FromDriveAThePleaseWaitBannerWithoutTheDiskPrompt) {
  HeadlessMachine hm;
  hm.runFromDriveA(false);  // no program disk: a prompt would wait for it
  test::writeMembers(hm, {test::recordWithLog({}, test::sampleEntries(2))}, "B/kov.db2");
  test::writeHandoffFile(hm, test::handoffFor("p", 1, 0), "B/kov.ovl");
  // With two entries the pointer starts on the second; Up makes entry 1 the choice.
  hm.keyboard.press(keys::Up);
  hm.keyboard.press(keys::Enter);
  SelectionRun selection(hm, "B/kov.ovl");
  const RunResult result = selection.run();
  EXPECT_EQ(result.program, "vor6ovl");
  EXPECT_EQ(parseHandoff(selection.launcher.handoffAtStart).entryNumber, 1);
  // The banner covers columns 20 to 60 on three rows, the outer two blank. In the middle row 10
  // blanks come first, so "Please" starts in column 30 and "Working" in column 43.
  EXPECT_EQ(hm.text(14, 20, 41), std::string(41, ' '));
  EXPECT_EQ(hm.text(15, 20, 41), "          Please wait: Working           ");
  EXPECT_EQ(hm.text(16, 20, 41), std::string(41, ' '));
  EXPECT_EQ(hm.screen.attrAt(14, 20), makeAttribute(7, 0));
  EXPECT_EQ(hm.screen.attrAt(15, 30), makeAttribute(7, 0));
  // A foreground of 16 or more means blinking: 23 is colour 7 plus 16.
  EXPECT_EQ(hm.screen.attrAt(15, 43), makeAttribute(23, 0));  // " Working" blinks
  EXPECT_EQ(hm.text(8, 1, 9), "   ╟─────");                   // the log, not the disk prompt
}

}  // namespace
}  // namespace kov
