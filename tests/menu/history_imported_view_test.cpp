// The History screen on the headless machine with readings that came from
// a file: their mark and time of day in the table, and the line under it
// telling where the reading under the bar came from, its offset and note.
#include <gtest/gtest.h>

#include "history/history_store.h"
#include "menu/demo_folder.h"
#include "menu/history_detail.h"
#include "menu/menu_screen.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using history::Reading;
using history::Sign;

constexpr int kFirstLine = 5;

Reading imported(const std::string& date, const std::string& time, std::optional<int> offset,
                 const std::string& note) {
  Reading reading;
  reading.date = date;
  reading.calendarDate = true;
  reading.time = time;
  reading.utcOffsetMinutes = offset;
  reading.note = note;
  reading.text[static_cast<std::size_t>(Sign::Systolic)] = "128";
  reading.text[static_cast<std::size_t>(Sign::Diastolic)] = "84";
  reading.text[static_cast<std::size_t>(Sign::Weight)] = "70";
  reading.unit[static_cast<std::size_t>(Sign::Weight)] = "kg";
  reading.sourceFormat = "withings-bp";
  reading.sourceFile = "bp.csv";
  return reading;
}

// Member 1 with one typed log reading (2024-01-03) and these imported ones;
// the keys choose the member and open the History screen.
void memberWithImported(HeadlessMachine& hm, const std::vector<Reading>& readings) {
  const MemberRecord record = test::makeRecord({});
  test::writeMembers(hm, {record});
  test::writeSettingsFile(hm, "1", "1");
  history::HistoryStore store = history::HistoryStore::open(hm.file(std::string(history::kHistoryFileName)));
  std::string area = logEntryBytes({1, 3, 2024, 40, 160, 70, 118, 76, 190, 120});
  area.resize(LogTable::kAreaSize, ' ');
  store.recordLog(history::identityOf(1, record), LogTable::fromLogArea(area));
  history::ImportBatch batch = store.beginImport(history::identityOf(1, record));
  for (const Reading& reading : readings) batch.add(reading);
  batch.commit();
  test::pressKeys(hm, {"m", keys::Enter, "h"});
}

TEST(HistoryImportedView, AnImportedReadingShowsItsMarkTimeAndWhereItCameFrom) {
  HeadlessMachine hm;
  memberWithImported(hm, {imported("2024-01-05", "07:34:49", 60, "after the walk"),
                          imported("2024-01-04", "21:30", std::nullopt, "")});
  test::pressKeys(hm, {keys::Down});
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(3).find("Date       Time"), std::string::npos) << hm.snapshot();
  // 70 kg in the table's pounds; the seconds only on the line below.
  EXPECT_NE(hm.row(kFirstLine).find("║*2024-01-05 07:34        154         128/84   Stage 1"),
            std::string::npos)
      << hm.snapshot();
  EXPECT_NE(hm.row(kFirstLine + 1).find("║*2024-01-04 21:30"), std::string::npos);
  EXPECT_NE(hm.row(kFirstLine + 2).find("║ 2024-01-03        40"), std::string::npos);
  // The bar went down to the second reading: the line tells of it.
  EXPECT_EQ(hm.row(kHistoryDetailRow).substr(kListCol, 40),
            std::string("* From bp.csv (withings-bp)   21:30").append(5, ' '))
      << hm.snapshot();
}

TEST(HistoryImportedView, TheLineUnderTheTableFollowsTheBar) {
  HeadlessMachine hm;
  memberWithImported(hm, {imported("2024-01-05", "07:34:49", -330, "müde, gelaufen")});
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(kHistoryDetailRow)
                .find("* From bp.csv (withings-bp)   07:34:49 UTC-05:30   Note: müde, gelaufen"),
            std::string::npos)
      << hm.snapshot();

  HeadlessMachine typed;
  memberWithImported(typed, {imported("2024-01-05", "07:34:49", 0, "")});
  test::pressKeys(typed, {keys::End});
  test::runMenuOn(typed);
  // A reading of the log has nothing to tell there.
  EXPECT_EQ(typed.row(kHistoryDetailRow).find_first_not_of(' '), std::string::npos) << typed.snapshot();
}

// A note longer than the line has room for is cut where everyone sees
// it is cut, not mid-word as if it ended there.
TEST(HistoryImportedView, ANoteTooLongForTheLineEndsInDots) {
  const std::string head = "* From bp.csv (withings-bp)   07:34:49 UTC-05:30   Note: ";
  const std::size_t room = kListWidth - head.size();
  const struct {
    const char* what;
    std::string note;
    std::string shown;  // the line's cells after the head
  } cases[] = {
      {"fits exactly", std::string(room, 'n'), std::string(room, 'n')},
      {"one too many", std::string(room + 1, 'n'), std::string(room - 3, 'n') + "..."},
      {"typed in full", "after the walk up the hill in the cold wind and rain",
       std::string("after the walk up the hill in the cold wind and rain").substr(0, room - 3) + "..."},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    memberWithImported(hm, {imported("2024-01-05", "07:34:49", -330, c.note)});
    test::runMenuOn(hm);
    const std::string line = hm.row(kHistoryDetailRow).substr(kListCol, kListWidth);
    EXPECT_EQ(line, head + c.shown) << c.what << "\n" << hm.snapshot();
  }
}

TEST(HistoryImportedView, TheDetailSaysTheOffsetAsUtcPlusOrMinus) {
  const struct {
    std::optional<int> offset;
    const char* detail;
  } cases[] = {
      {0, "* From bp.csv (withings-bp)   07:00 UTC"},
      {660, "* From bp.csv (withings-bp)   07:00 UTC+11:00"},
      {-300, "* From bp.csv (withings-bp)   07:00 UTC-05:00"},
      {std::nullopt, "* From bp.csv (withings-bp)   07:00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readingDetail(imported("2024-01-05", "07:00", c.offset, "")), c.detail);
  Reading logged;  // typed in the log, on a calendar date
  logged.date = "2024-01-03";
  logged.calendarDate = true;
  EXPECT_EQ(readingDetail(logged), "");
}

}  // namespace
}  // namespace kov
