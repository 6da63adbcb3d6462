// The log in kov.db2: load, save (only the log area of the member's record
// changes) and a save that fails.
#include "vitallog/log_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "history/history_store.h"
#include "platform/keys.h"
#include "tests/vitallog/log_test_support.h"
#include "vitallog/log_screen.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
namespace fs = std::filesystem;

// A record whose every byte outside the log area differs from its neighbours
// and from a blank, so that a byte written back wrong shows.
MemberRecord patternedRecord(int seed, const std::vector<LogEntry>& entries) {
  std::string bytes(MemberRecord::kSize, ' ');
  for (std::size_t i = 0; i < MemberRecord::kLogAreaOffset; ++i) {
    // As 37 is odd, the values repeat only after 256 bytes. The seed shifts the pattern: seed 1
    // begins 1, 38, 75 and seed 2 begins 2, 39, 76, so bytes written to the wrong record show as
    // well.
    bytes[i] = static_cast<char>((i * 37 + static_cast<std::size_t>(seed)) % 256);
  }
  MemberRecord record = MemberRecord::fromBytes(bytes);
  std::string area;
  for (const LogEntry& entry : entries) area += entry.bytes();
  record.setLogArea(area);
  return record;
}

// Start-up on the machine of `hm`, with a keyboard that sees row 25 during
// the save's wait.
struct SaveFixture {
  explicit SaveFixture(HeadlessMachine& h) : hm(h) {}
  Suite startUpFor(int recordNumber) {
    // Both files have to be there before startUp, which takes the member's record number and the
    // display settings from them. Record numbers count from 1.
    test::writeHandoffFile(hm, test::handoffFor("l", static_cast<std::int16_t>(recordNumber)));
    test::writeSettingsFile(hm, "1", "1");
    return startUp(machine, Program::VitalLog);
  }
  HeadlessMachine& hm;
  // Must be declared before the machine, which is initialised with it.
  test::WatchingKeyboard keyboard{hm.keyboard, hm.screen};
  // Takes its devices from hm except for the keyboard, which is wrapped so that row 25 can be seen
  // during the wait.
  Machine machine{hm.screen, keyboard, hm.clock, hm.speaker, hm.printer, hm.launcher, hm.disk};
};

TEST(LogStorage, SaveWritesOnlyTheLogAreaOfTheMembersRecord) {
  HeadlessMachine hm;
  const MemberRecord first = patternedRecord(1, test::sampleEntries(9));
  const MemberRecord member = patternedRecord(2, test::sampleEntries(2));
  const MemberRecord third = patternedRecord(3, {});
  // The member is the middle one of three, so a write that starts too early or runs too far would
  // damage a neighbour.
  test::writeMembers(hm, {first, member, third});
  SaveFixture fixture(hm);
  Suite suite = fixture.startUpFor(2);

  LogState state;
  state.table = loadLog(suite.record);
  EXPECT_EQ(state.table.logArea(), member.logArea());

  state.table.entry(2).setField(log_field::kPulse, " 6");
  // Fills entry 9 while 3 to 8 stay empty: gaps must be saved as they are, not closed up.
  state.table.entry(9) = test::sampleEntry(7);
  state.logChanged = true;
  EXPECT_TRUE(saveLog(suite, state));
  EXPECT_FALSE(state.logChanged);
  EXPECT_TRUE(state.logSaved);

  const std::string file = hm.readFile("kov.db2");
  // The record is rewritten in place, so the file must not grow.
  ASSERT_EQ(file.size(), 3 * MemberRecord::kSize);
  EXPECT_EQ(file.substr(0, MemberRecord::kSize), first.bytes());
  EXPECT_EQ(file.substr(2 * MemberRecord::kSize), third.bytes());
  const std::string written = file.substr(MemberRecord::kSize, MemberRecord::kSize);
  // The first 513 bytes of the member's own record must also come through unchanged, odd byte
  // values included.
  EXPECT_EQ(written.substr(0, 513), member.bytes().substr(0, 513));
  EXPECT_EQ(written.substr(513), state.table.logArea());
  // Entry 2 starts 29 bytes into the log area and the pulse 14 bytes into the entry (2 + 2 + 4 + 3
  // + 3). The " 6" set above has been padded to three.
  EXPECT_EQ(written.substr(513 + 29 + 14, 3), " 6 ");

  // And it loads back as it was saved.
  HeadlessMachine again;
  again.writeFile("kov.db2", file);
  SaveFixture reread(again);
  EXPECT_EQ(loadLog(reread.startUpFor(2).record), state.table);
}

TEST(LogStorage, SavingShowsSavingThenTheKeyHelpAgain) {
  HeadlessMachine hm;
  test::writeMembers(hm, {test::recordWithLog({}, {})});
  SaveFixture fixture(hm);
  Suite suite = fixture.startUpFor(1);
  LogState state;
  drawLogScreen(suite, state);
  hm.keyboard.press("x", 1.5);  // ends the wait and stays to be read

  saveLog(suite, state);
  // One entry means one wait; the row is captured then, because the key help has replaced it by
  // the time saveLog returns.
  ASSERT_EQ(fixture.keyboard.rowsSeen.size(), 1u);
  EXPECT_EQ(fixture.keyboard.rowsSeen[0], std::string(36, ' ') + "Saving" + std::string(38, ' '));
  EXPECT_EQ(fixture.keyboard.attributesSeen[0], makeAttribute(16, 7));  // slot 14 on slot 21
  // The key arrives after 1.5 seconds and cuts the wait short at that moment.
  EXPECT_DOUBLE_EQ(hm.clock.now(), 1.5);
  EXPECT_EQ(hm.keyboard.pending(), 1u);
  EXPECT_EQ(hm.row(25), "  Esc-Prev Menu            Enter, Left, Right, Up, Down, Tab    (Ctrl+S = Save) ");
  // A save that works is silent; the beep is kept for failures.
  EXPECT_TRUE(hm.speaker.beeps.empty());
}

TEST(LogStorage, SavingInTheFixedMonochromeColours) {
  HeadlessMachine hm;
  test::writeMembers(hm, {test::recordWithLog({}, {})});
  SaveFixture fixture(hm);
  Suite suite = fixture.startUpFor(1);
  // Start-up has already read scheme 1, so the settings are read again and the palette rebuilt
  // before the save can show the colours of scheme 3.
  test::writeSettingsFile(hm, "3", "1");
  readDisplaySettings(suite);
  suite.palette = Palette::forScheme(suite.schemeChar());
  LogState state;
  saveLog(suite, state);
  EXPECT_EQ(fixture.keyboard.attributesSeen.at(0), makeAttribute(23, 0));  // blinking grey on black
  EXPECT_EQ(hm.screen.attrAt(25, 1), makeAttribute(7, 0));
  EXPECT_DOUBLE_EQ(hm.clock.now(), 3.0);  // no key: the whole three seconds
}

TEST(LogStorage, AFailedSaveSaysSoAndKeepsTheFlags) {
  const struct {
    const char* what;
    // Applied after start-up, which needs an intact file to load the record. A folder cannot be
    // opened as a file, and one byte too few means that the record is not there in full.
    std::function<void(HeadlessMachine&)> breakFile;
  } cases[] = {
      {"kov.db2 replaced by a folder",
       [](HeadlessMachine& hm) {
         fs::remove(hm.file("kov.db2"));
         fs::create_directory(hm.file("kov.db2"));
       }},
      {"kov.db2 too short for the record",
       [](HeadlessMachine& hm) { fs::resize_file(hm.file("kov.db2"), MemberRecord::kSize - 1); }},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::writeMembers(hm, {test::recordWithLog({}, test::sampleEntries(1))});
    SaveFixture fixture(hm);
    Suite suite = fixture.startUpFor(1);
    c.breakFile(hm);
    LogState state;
    state.table = loadLog(suite.record);
    state.table.entry(1).setField(log_field::kAge, "099");
    state.logChanged = true;

    EXPECT_FALSE(saveLog(suite, state)) << c.what;
    // The change still counts as unsaved, so leaving the editor asks first and another save can be
    // tried.
    EXPECT_TRUE(state.logChanged) << c.what;
    EXPECT_FALSE(state.logSaved) << c.what;
    // The failure text is the one message seen: it takes the place of "Saving" and does not follow
    // it.
    ASSERT_EQ(fixture.keyboard.rowsSeen.size(), 1u) << c.what;
    EXPECT_EQ(fixture.keyboard.rowsSeen[0].substr(0, 37), kSaveFailedText) << c.what;
    EXPECT_EQ(hm.speaker.beeps.size(), 1u) << c.what;
    EXPECT_EQ(hm.text(25, 3, 13), "Esc-Prev Menu") << c.what;
  }
}

TEST(LogStorage, ClearBlanksTheTableOnly) {
  LogState state;
  state.table = loadLog(test::recordWithLog({}, test::sampleEntries(9)));
  // Needs no suite, so the record and the file cannot be touched from here. The blank log reaches
  // the disk with the next save, and logChanged is set to show that one is due.
  clearLog(state);
  EXPECT_EQ(state.table.logArea(), std::string(MemberRecord::kLogAreaSize, ' '));
  EXPECT_TRUE(state.logChanged);
  EXPECT_FALSE(state.logSaved);
}

}  // namespace
}  // namespace kov

namespace kov {
namespace {

// Both tests below look up readings under this identity, so it has to agree with the member that
// the test files describe.
const history::MemberIdentity kAnna{1, "Smith", "Anna", 'f'};

TEST(LogStorage, EverySaveKeepsTheLogInTheHistory) {
  HeadlessMachine hm;
  test::writeLogFiles(hm, "l", {});
  // A reading typed and saved, then its weight corrected and saved again.
  hm.keyboard.type("01152026042170 72120 80200150");
  // After the first save Ctrl+Home returns to entry 1, and four Tabs pass month, day, year and age
  // to reach the weight.
  test::pressKeys(hm, {keys::CtrlS, keys::CtrlHome, keys::Tab, keys::Tab, keys::Tab, keys::Tab});
  hm.keyboard.type("169");
  // The second save clears the change flag, so Esc leaves the program without the warning.
  test::pressKeys(hm, {keys::CtrlS, keys::Esc});
  test::runVitalLogProgram(hm);
  EXPECT_EQ(hm.readFile("kov.db2").substr(513, 29), "01152026042169 72120 80200150");
  const auto readings = history::HistoryStore::open(hm.file("kov-history.sqlite")).readings(kAnna);
  // Two saves of the same date leave one reading: the corrected weight replaces the first one.
  ASSERT_EQ(readings.size(), 1u);
  // The history keeps the date as year, month, day, while the log holds 01, 15, 2026.
  EXPECT_EQ(readings[0].date, "2026-01-15");
  EXPECT_EQ(readings[0].typed(history::Sign::Weight), "169");
}

TEST(LogStorage, AHistoryFailureLeavesTheSaveDoneAndIsSaidOnceAfterIt) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    const char* said;
    std::size_t readingsAfter;
  } cases[] = {
      {"the history's name taken by a folder", [](const fs::path& f) { fs::create_directory(f); },
       " Log saved. The history cannot be opened: kov-history.sqlite is a folder", 0},
      {"a damaged history file", [](const fs::path& f) { std::ofstream(f) << "not a database"; },
       " Damaged history moved aside as kov-history.sqlite.damaged-", 1},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::writeMembers(hm, {test::recordWithLog({}, {})});
    c.spoil(hm.file("kov-history.sqlite"));
    SaveFixture fixture(hm);
    Suite suite = fixture.startUpFor(1);
    LogState state;
    state.table.entry(1) = test::sampleEntry(1);
    state.logChanged = true;

    EXPECT_TRUE(saveLog(suite, state)) << c.what;
    EXPECT_TRUE(state.logSaved) << c.what;
    EXPECT_EQ(hm.readFile("kov.db2").substr(513, 29), test::sampleEntry(1).bytes()) << c.what;
    ASSERT_EQ(fixture.keyboard.rowsSeen.size(), 2u) << c.what;
    EXPECT_EQ(fixture.keyboard.rowsSeen[0], std::string(36, ' ') + "Saving" + std::string(38, ' ')) << c.what;
    EXPECT_EQ(fixture.keyboard.rowsSeen[1].rfind(c.said, 0), 0u) << fixture.keyboard.rowsSeen[1];
    EXPECT_EQ(hm.text(25, 3, 13), "Esc-Prev Menu") << c.what;
    if (c.readingsAfter > 0) {
      EXPECT_EQ(history::HistoryStore::open(hm.file("kov-history.sqlite")).readings(kAnna).size(),
                c.readingsAfter);
    }
  }
}

}  // namespace
}  // namespace kov
