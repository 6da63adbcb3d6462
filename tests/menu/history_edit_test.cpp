// Correcting a reading on the History screen, on the headless machine over
// a real history file: the form, its refusals, Esc, a note in UTF-8, a
// date that is no calendar date, and the correction still there after the
// menu takes the unchanged log in again.
#include <gtest/gtest.h>

#include "core/screen_kit.h"
#include "history/history_store.h"
#include "menu/demo_folder.h"
#include "menu/history_detail.h"
#include "menu/history_table.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using history::HistoryStore;
using history::Reading;
using history::Sign;

constexpr int kFirstLine = 5;
constexpr int kFormRow = 5;                                                    // the form's top edge
constexpr int kWeightRow = 10;                                                 // its weight box
const std::string kToWeight = std::string(keys::Tab) + keys::Tab + keys::Tab;  // date, time, age, weight

// Member 1 whose log holds these entries (as the log program stores them);
// the menu takes them in as it starts. The keys open the History screen.
MemberRecord memberWithLog(HeadlessMachine& hm, const std::vector<LogValues>& entries) {
  std::string area;
  for (const LogValues& values : entries) area += logEntryBytes(values);
  area.resize(LogTable::kAreaSize, ' ');
  MemberRecord record = test::makeRecord({});
  record.setLogArea(area);
  test::writeMembers(hm, {record});
  test::writeSettingsFile(hm, "1", "1");
  test::pressKeys(hm, {"m", keys::Enter, "h"});
  return record;
}

const std::vector<LogValues> kTwoDays = {{1, 3, 2024, 40, 160, 70, 118, 76, 190, 120},
                                         {1, 4, 2024, 40, 161, 71, 119, 77, 190, 120}};

std::vector<Reading> kept(const HeadlessMachine& hm, const MemberRecord& record) {
  return HistoryStore::open(hm.file(std::string(history::kHistoryFileName)))
      .readings(history::identityOf(1, record));
}

void pressEach(HeadlessMachine& hm, const std::string& keys) {
  for (std::size_t at = 0; at < keys.size(); at += keys[at] == '\0' ? 2 : 1)
    hm.keyboard.press(keys.substr(at, keys[at] == '\0' ? 2 : 1));
}

TEST(HistoryEdit, EnterOpensTheFormAndACorrectedValueIsKeptThroughARestart) {
  HeadlessMachine hm;
  const MemberRecord record = memberWithLog(hm, kTwoDays);
  test::pressKeys(hm, {keys::Enter});
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(kFormRow).find("Correct the reading of 2024-01-04"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(kFormRow + 2).find("Date           2024-01-04"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(kWeightRow).find("Weight         161         lb"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(25).find("Esc-Leave as it was"), std::string::npos) << hm.row(25);

  // Enter with nothing changed corrects nothing.
  HeadlessMachine same;
  const MemberRecord sameRecord = memberWithLog(same, kTwoDays);
  test::pressKeys(same, {keys::Enter, keys::Enter});
  test::runMenuOn(same);
  EXPECT_NE(test::noticeRow(same).find("Nothing changed: the reading is as it was"), std::string::npos)
      << same.snapshot();
  for (const Reading& r : kept(same, sameRecord)) EXPECT_FALSE(r.edited);

  HeadlessMachine fixed;
  memberWithLog(fixed, kTwoDays);
  test::pressKeys(fixed, {keys::Enter});
  pressEach(fixed, kToWeight);
  test::pressKeys(fixed, {"165", keys::Enter});
  test::runMenuOn(fixed);
  EXPECT_NE(test::noticeRow(fixed).find("Reading corrected"), std::string::npos) << fixed.snapshot();
  EXPECT_NE(fixed.row(kFirstLine).find("2024-01-04        40    165    71   119/77"), std::string::npos)
      << fixed.snapshot();
  EXPECT_NE(fixed.row(kHistoryDetailRow).find("Corrected here"), std::string::npos);
  EXPECT_NE(fixed.row(25).find("◄─┘-Edit"), std::string::npos) << fixed.row(25);
  // The menu starts again over the same kov.db2, whose log still says 161.
  test::pressKeys(fixed, {"m", keys::Enter, "h"});
  test::runMenuOn(fixed);
  EXPECT_NE(fixed.row(kFirstLine).find("2024-01-04        40    165"), std::string::npos) << fixed.snapshot();
  EXPECT_EQ(kept(fixed, record).size(), 2u);
}

TEST(HistoryEdit, ARefusedBoxIsNamedWithWhyAndEscLeavesAllAsItWas) {
  const struct {
    const char* what;
    std::string keys;  // typed in the form, from its date box
    const char* refusal;
  } cases[] = {
      {"a weight out of range", kToWeight + "9999" + keys::Enter, "Weight: 9999 is outside 40-1000 lb"},
      {"a weight that is no number", kToWeight + "1.6.1" + keys::Enter, "Weight: 1.6.1 is not a number"},
      {"a letter in a number's box", kToWeight + "x", "Weight: digits and a decimal point only"},
      {"no calendar date", std::string("2024-02-30") + keys::Enter, "Date: 2024-02-30 is no calendar date"},
      {"a date far ahead", std::string("2999-01-04") + keys::Enter,
       "Date: 2999-01-04 is more than a day ahead"},
      {"a two-digit year", std::string("1/4/24    ") + keys::Enter, "Date: 1/4/24 is no calendar date"},
      {"no time of day", std::string(keys::Tab) + "25:00" + keys::Enter, "Time: 25:00 is no time of day"},
      {"a changed value, then Esc", kToWeight + "150", nullptr},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    const MemberRecord record = memberWithLog(hm, kTwoDays);
    test::pressKeys(hm, {keys::Enter});
    pressEach(hm, c.keys);
    test::runMenuOn(hm);
    if (c.refusal != nullptr) {
      EXPECT_NE(test::noticeRow(hm).find(c.refusal), std::string::npos) << c.what << "\n" << hm.snapshot();
      EXPECT_NE(hm.row(kFormRow).find("Correct the reading"), std::string::npos) << c.what << ": form stays";
    }
    // Esc: the table as it was, the history untouched.
    test::pressKeys(hm, {"m", keys::Enter, "h", keys::Enter});
    pressEach(hm, c.keys);
    test::pressKeys(hm, {keys::Esc});
    test::runMenuOn(hm);
    EXPECT_EQ(hm.row(kFormRow).find("Correct the reading"), std::string::npos) << c.what << "\n"
                                                                               << hm.snapshot();
    EXPECT_NE(hm.row(kFirstLine).find("2024-01-04        40    161    71   119/77"), std::string::npos)
        << c.what << "\n"
        << hm.snapshot();
    EXPECT_EQ(test::noticeRow(hm).find("corrected"), std::string::npos) << c.what;
    for (const Reading& r : kept(hm, record)) EXPECT_FALSE(r.edited) << c.what;
  }
}

TEST(HistoryEdit, ANoteTypedWithAccentsIsKeptInUtf8AndShownUnderTheTable) {
  HeadlessMachine hm;
  const MemberRecord record = memberWithLog(hm, kTwoDays);
  // Shift+Tab from the date goes round to the note; 0x81 is ü in code page 437.
  test::pressKeys(hm, {keys::Enter, keys::ShiftTab, "m", std::string(1, '\x81'), "de", keys::Enter});
  test::runMenuOn(hm);
  const std::vector<Reading> readings = kept(hm, record);
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_EQ(readings[1].note, "müde");
  EXPECT_NE(hm.row(kHistoryDetailRow).find("Note: müde"), std::string::npos) << hm.snapshot();
}

TEST(HistoryEdit, ADateThatIsNoCalendarDateIsMarkedAndCanBeGivenOne) {
  HeadlessMachine hm;
  const MemberRecord record = memberWithLog(
      hm, {{1, 3, 2024, 40, 160, 70, 118, 76, 190, 120}, {13, 5, 2024, 40, 161, 70, 118, 76, 190, 120}});
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(kFirstLine).find(std::string("║") + kUndatedMark + "13/05/2024"), std::string::npos)
      << hm.snapshot();
  EXPECT_NE(hm.row(kHistoryDetailRow).find("? 13/05/2024 is no calendar date: ◄─┘ corrects it"),
            std::string::npos)
      << hm.snapshot();
  // Typed in the log's order, month/day/year: 2 January. The reading
  // goes to its place among the dated ones, and the bar with it.
  test::pressKeys(hm, {"m", keys::Enter, "h", keys::Enter, "1/2/2024  ", keys::Enter});
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(kFirstLine).find("║ 2024-01-03"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(kFirstLine + 1).find("║ 2024-01-02"), std::string::npos) << hm.snapshot();
  EXPECT_EQ(hm.screen.attrAt(kFirstLine + 1, 8), makeAttribute(0, 7)) << "the bar on the corrected reading";
  EXPECT_NE(hm.row(kHistoryDetailRow).find("Corrected here"), std::string::npos) << hm.snapshot();
  const std::vector<Reading> readings = kept(hm, record);
  ASSERT_EQ(readings.size(), 2u);
  EXPECT_TRUE(readings[0].calendarDate);
  EXPECT_EQ(readings[0].date, "2024-01-02");
}

}  // namespace
}  // namespace kov
