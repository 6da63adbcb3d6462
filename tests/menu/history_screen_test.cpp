// The History screen on the headless machine, over a real history file:
// the table, the categories' colours, the trends, removal and the export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <string_view>

#include "core/local_time.h"
#include "core/screen_kit.h"
#include "history/calendar_day.h"
#include "history/history_store.h"
#include "menu/demo_folder.h"
#include "menu/history_export.h"
#include "menu/trend_chart.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using history::HistoryStore;

// Drives the History screen with queued keys and reads the result from the screen's text and
// colours, from the history file and from the exported files. The helpers build a member, settings
// and a history on disk, then queue the keys that open the screen; a test adds its own keys and
// calls test::runMenuOn, which must come last. The screen is looked at as it stands when the keys
// run out, so a test that checks several states uses a machine for each. The averaging of crowded
// charts is tested directly on chartRows, without a machine.
constexpr int kFirstLine = 5;
constexpr int kCategoryCol = 51;  // where the category stands on a line

// The chart's bars as `height` rows (top row first) of `width` cells, laid
// out and drawn as the trends draw them, a bar at a time.
std::vector<std::string> chartRows(const std::vector<TrendPoint>& points, const TrendScale& scale,
                                   std::size_t width, std::size_t height) {
  std::vector<std::string> rows(height, std::string(width, ' '));
  for (const TrendBar& bar : layoutOf(points, width).bars) {
    const std::string cells = barCells(barPoint(points, bar), scale, height);
    for (std::size_t r = 0; r < height; ++r) rows[r].replace(bar.x, bar.cells, bar.cells, cells[r]);
  }
  return rows;
}

// A reading of the fixture: the day of January 2024 it was taken, and its signs.
struct Day {
  // Not checked against the calendar: one test passes day 45 with month 13 on purpose.
  int day;
  // The defaults make a Normal pressure, and a test sets only the signs it is about. Values are
  // given by position, so {3, 170} is day 3 with weight 170; a new member in between would shift
  // them.
  int weight = 160, pulse = 70, systolic = 118, diastolic = 76;
};

// The order is that of the log entry: month, day, year, age, weight, pulse, systolic, diastolic,
// cholesterol, triglyceride. Age 40, cholesterol 190 and triglyceride 120 are fixed and turn up in
// the expected table lines.
LogValues valuesOf(const Day& d, int month = 1) {
  return {month, d.day, 2024, 40, d.weight, d.pulse, d.systolic, d.diastolic, 190, 120};
}

// Whether `name` is `prefix`, a date YYYY-MM-DD, then `suffix` (std::regex
// draws false warnings from GCC's optimiser under the sanitizers).
bool isDatedName(std::string_view name, std::string_view prefix, std::string_view suffix) {
  // A 'd' stands for a digit, and the other places must hold a dash.
  constexpr std::string_view kShape = "dddd-dd-dd";
  // The exact length comes first, so that prefix and suffix cannot overlap and the date between
  // them has ten characters. For "history-1-Smith-" and ".pdf" the name must have 16 + 10 + 4 =
  // 30.
  if (name.size() != prefix.size() + kShape.size() + suffix.size()) return false;
  if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
  const std::string_view date = name.substr(prefix.size(), kShape.size());
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    // isdigit is undefined for a negative char, hence the cast.
    const bool digit = std::isdigit(static_cast<unsigned char>(date[i])) != 0;
    // Only the shape is tested, so 2024-99-99 would pass too.
    if (kShape[i] == 'd' ? !digit : date[i] != '-') return false;
  }
  return true;
}

// Puts `logs` into the history of member 1 as the log program would: each
// log of up to nine entries (29 bytes each) saved in turn.
void recordLogs(HeadlessMachine& hm, const MemberRecord& record,
                const std::vector<std::vector<std::string>>& logs) {
  HistoryStore store = HistoryStore::open(hm.file(std::string(history::kHistoryFileName)));
  for (const auto& entries : logs) {
    std::string area;
    for (const auto& entry : entries) area += entry;
    area.resize(LogTable::kAreaSize, ' ');
    store.recordLog(history::identityOf(1, record), LogTable::fromLogArea(area));
  }
}

// Member 1 with these readings, oldest first, in scheme `scheme`; the keys
// choose the member and open the History screen.
MemberRecord memberWithEntries(HeadlessMachine& hm, const std::vector<std::string>& readings,
                               const std::string& scheme = "1") {
  const MemberRecord record = test::makeRecord({});
  test::writeMembers(hm, {record});
  test::writeSettingsFile(hm, scheme, "1");
  std::vector<std::vector<std::string>> logs;
  // Twenty readings become logs of 9, 9 and 2; std::min keeps the last group from running past the
  // end. With no readings the loop makes no log and the history stays empty.
  for (std::size_t k = 0; k < readings.size(); k += 9)
    logs.emplace_back(readings.begin() + static_cast<long>(k),
                      readings.begin() + static_cast<long>(std::min(k + 9, readings.size())));
  recordLogs(hm, record, logs);
  // The keys are only queued here. What a test presses afterwards goes to the open History screen.
  test::pressKeys(hm, {"m", keys::Enter, "h"});
  return record;
}

// Turns the values into fixed-width entries first. A test that needs a blank field calls
// memberWithEntries with entries it has edited.
MemberRecord memberWithReadings(HeadlessMachine& hm, const std::vector<LogValues>& readings,
                                const std::string& scheme = "1") {
  std::vector<std::string> entries;
  for (const auto& values : readings) entries.push_back(logEntryBytes(values));
  return memberWithEntries(hm, entries, scheme);
}

std::vector<LogValues> daysOfJanuary(int count) {
  std::vector<LogValues> readings;
  // The weight follows the day, 151 on the first and 170 on the twentieth, so a line with the
  // wrong reading shows in two columns.
  for (int day = 1; day <= count; ++day) readings.push_back(valuesOf({day, 150 + day}));
  return readings;
}

// Opens the history file anew, so the count is of what was saved and not of what the screen shows.
std::size_t storedReadings(const HeadlessMachine& hm, const MemberRecord& record) {
  return HistoryStore::open(hm.file(std::string(history::kHistoryFileName)))
      .readings(history::identityOf(1, record))
      .size();
}

TEST(HistoryScreen, TheMainMenuOffersHistoryOnlyForAChosenMember) {
  HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({})});
  // A member exists but none is chosen, so the key must be refused with a notice and one beep.
  test::pressKeys(hm, {"h"});
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(16).find("History and trends"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(25).find("M, E, V, P, H, S"), std::string::npos);
  EXPECT_NE(test::noticeRow(hm).find("Choose a member first: Members"), std::string::npos) << hm.snapshot();
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
}

TEST(HistoryScreen, TheTableShowsTheNewestFirstAndScrollsWithTheListKeys) {
  HeadlessMachine hm;
  memberWithReadings(hm, daysOfJanuary(20));
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(3).find("Date"), std::string::npos) << hm.snapshot();
  EXPECT_NE(
      hm.row(kFirstLine).find("2024-01-20        40    170    70   118/76   Normal        190      120║"),
      std::string::npos)
      << hm.snapshot();
  EXPECT_NE(hm.row(kFirstLine + 14).find("2024-01-06"), std::string::npos);
  EXPECT_NE(hm.row(20).find(" 1 of 20 "), std::string::npos);
  EXPECT_EQ(hm.screen.attrAt(kFirstLine, 8), makeAttribute(0, 7));  // the bar on the newest

  // A date that is no calendar date is shown as typed, first.
  HeadlessMachine typo;
  memberWithReadings(typo, {valuesOf({3}), valuesOf({45}, 13), valuesOf({4})});
  test::runMenuOn(typo);
  EXPECT_NE(typo.row(kFirstLine).find("13/45/2024"), std::string::npos) << typo.snapshot();
  EXPECT_NE(typo.row(kFirstLine + 1).find("2024-01-04"), std::string::npos);
  EXPECT_NE(typo.row(kFirstLine + 2).find("2024-01-03"), std::string::npos);

  const struct {
    const char* what;
    std::vector<std::string> keys;
    const char* firstLine;
    int barRow;
    const char* count;
  } cases[] = {
      {"End", {keys::End}, "2024-01-15", kFirstLine + 14, " 20 of 20 "},
      {"PgDn twice", {keys::PageDown, keys::PageDown}, "2024-01-15", kFirstLine + 14, " 20 of 20 "},
      {"End then PgUp", {keys::End, keys::PageUp}, "2024-01-16", kFirstLine, " 5 of 20 "},
      {"Down past the page", std::vector<std::string>(15, keys::Down), "2024-01-19", kFirstLine + 14,
       " 16 of 20 "},
      {"End then Home", {keys::End, keys::Home}, "2024-01-20", kFirstLine, " 1 of 20 "},
      {"Up at the top stops", {keys::Up}, "2024-01-20", kFirstLine, " 1 of 20 "},
      {"Down at the end stops", {keys::End, keys::Down}, "2024-01-15", kFirstLine + 14, " 20 of 20 "},
  };
  for (const auto& c : cases) {
    HeadlessMachine moved;
    memberWithReadings(moved, daysOfJanuary(20));
    test::pressKeys(moved, c.keys);
    test::runMenuOn(moved);
    EXPECT_NE(moved.row(kFirstLine).find(c.firstLine), std::string::npos) << c.what << "\n"
                                                                          << moved.snapshot();
    EXPECT_EQ(moved.screen.attrAt(c.barRow, 8), makeAttribute(0, 7)) << c.what;
    EXPECT_NE(moved.row(20).find(c.count), std::string::npos) << c.what << "\n" << moved.row(20);
  }
}

// A long history is read a page at a time: wherever the keys take the
// table, and after a removal far down it, each line shows the reading of
// its place in the whole list.
TEST(HistoryScreen, EveryPageOfALongHistoryShowsTheReadingsOfItsPlaces) {
  std::vector<LogValues> readings;
  for (int k = 0; k < 100; ++k)
    readings.push_back({1 + k / 28, 1 + k % 28, 2024, 40, 150 + k % 50, 70, 118, 76, 190, 120});
  const std::string down = keys::Down, up = keys::Up, pgDn = keys::PageDown, pgUp = keys::PageUp;
  std::vector<std::string> endThenUp(21, up);
  endThenUp[0] = keys::End;
  const struct {
    const char* what;
    std::vector<std::string> keys;
  } cases[] = {
      {"pages down, then lines", {pgDn, pgDn, pgDn, down, down, down, down, down}},
      {"End, then lines up past a page", endThenUp},
      {"End, pages up, a line down", {keys::End, pgUp, pgUp, down}},
      {"a page up from the middle", {pgDn, pgDn, pgDn, pgDn, pgUp}},
      {"End, then Home", {keys::End, keys::Home}},
      {"a removal four pages down", {pgDn, pgDn, pgDn, pgDn, down, keys::Delete, keys::Enter}},
      {"a removal at the end, then lines up", {keys::End, keys::Delete, keys::Enter, up, up, pgUp}},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    const MemberRecord record = memberWithReadings(hm, readings);
    test::pressKeys(hm, c.keys);
    test::runMenuOn(hm);
    auto newest = HistoryStore::open(hm.file(std::string(history::kHistoryFileName)))
                      .readings(history::identityOf(1, record));
    std::reverse(newest.begin(), newest.end());
    const std::string bottom = hm.row(20);
    const std::string count = " of " + std::to_string(newest.size()) + " ";
    const std::size_t of = bottom.find(count);
    ASSERT_NE(of, std::string::npos) << c.what << "\n" << hm.snapshot();
    const std::size_t pointed = std::stoul(bottom.substr(bottom.rfind(' ', of - 1) + 1)) - 1;
    int barRow = kFirstLine;
    while (barRow < kFirstLine + 14 && hm.screen.attrAt(barRow, 8) != makeAttribute(0, 7)) ++barRow;
    const std::size_t top = pointed - static_cast<std::size_t>(barRow - kFirstLine);
    for (int line = 0; line < 15; ++line)
      EXPECT_NE(hm.row(kFirstLine + line).find("║ " + newest.at(top + line).date + " "), std::string::npos)
          << c.what << ", line " << line << "\n"
          << hm.snapshot();
  }
}

TEST(HistoryScreen, EachBloodPressureShowsItsCategoryInItsColour) {
  const struct {
    int systolic, diastolic;
    const char* category;
    ColourPair schemeA, monochrome;
  } cases[] = {
      {118, 76, "Normal  ", {0, 2}, {7, 0}},    {124, 78, "Elevated", {0, 6}, {15, 0}},
      {132, 84, "Stage 1 ", {15, 5}, {0, 7}},   {118, 92, "Stage 2 ", {15, 4}, {31, 0}},
      {185, 110, "Crisis  ", {31, 4}, {16, 7}},
  };
  for (const std::string scheme : {"1", "3"}) {
    HeadlessMachine hm;
    std::vector<LogValues> readings;
    int day = 1;
    for (const auto& c : cases) readings.push_back(valuesOf({day++, 160, 70, c.systolic, c.diastolic}));
    readings.push_back(valuesOf({day, 160, 70, 0, 80}));  // no pressure to classify
    memberWithReadings(hm, readings, scheme);
    test::pressKeys(hm, {keys::Down});  // the bar on the crisis: its category keeps its colour there too
    test::runMenuOn(hm);
    EXPECT_EQ(hm.text(kFirstLine, kCategoryCol, 8), "        ") << hm.snapshot();
    for (std::size_t k = 0; k < std::size(cases); ++k) {
      const auto& c = cases[k];
      const int row = kFirstLine + 5 - static_cast<int>(k);  // newest first
      const ColourPair pair = scheme == "1" ? c.schemeA : c.monochrome;
      EXPECT_EQ(hm.text(row, kCategoryCol, 8), c.category)
          << scheme << " " << c.systolic << "/" << c.diastolic;
      for (int col = kCategoryCol; col < kCategoryCol + 8; ++col)
        EXPECT_EQ(hm.screen.attrAt(row, col), makeAttribute(pair.fg, pair.bg)) << scheme << " " << c.category;
    }
  }
}

TEST(HistoryScreen, TheTrendOfAKnownSeriesIsDrawnInHalfBlocksWithItsFigures) {
  HeadlessMachine hm;
  memberWithReadings(hm, {valuesOf({1, 150}), valuesOf({2, 160}), valuesOf({3, 170})});
  test::pressKeys(hm, {"t"});
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(3).find("Weight (lb)"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(3).find("All 3 readings"), std::string::npos);
  // Twelve rows from 150 to 170: 24 half cells. Each reading has six
  // columns, five of bar and one blank.
  const int top = 4, bottom = 15, chart = 12;
  EXPECT_EQ(hm.text(top, 4, 8), "    170┤");
  EXPECT_EQ(hm.text(9, 4, 8), "  160.4┤");  // half cell 12 of 0 to 23
  EXPECT_EQ(hm.text(bottom, 4, 8), "    150┤");
  const std::string bars[] = {
      // row 4 (top) to row 15 (bottom): 150 is one half cell, 160 thirteen, 170 all 24.
      "            █████", "            █████", "            █████", "            █████",
      "            █████", "      ▄▄▄▄▄ █████", "      █████ █████", "      █████ █████",
      "      █████ █████", "      █████ █████", "      █████ █████", "▄▄▄▄▄ █████ █████",
  };
  for (int k = 0; k < 12; ++k) EXPECT_EQ(hm.text(top + k, chart, 17), bars[k]) << "row " << top + k;
  EXPECT_EQ(hm.text(top, chart + 17, 47), std::string(47, ' '));
  // A tick over each date; the last date as near its bar as the first leaves room.
  EXPECT_EQ(hm.text(16, 11, 3), "└┬─");
  EXPECT_EQ(hm.text(17, chart, 10), "2024-01-01");
  EXPECT_EQ(hm.text(17, chart + 13, 10), "2024-01-03");
  EXPECT_EQ(hm.text(16, chart + 12, 2), "┬─");
  EXPECT_NE(hm.row(18).find("Lowest 150  Highest 170  Average 160  Change since first +20"),
            std::string::npos)
      << hm.row(18);
}

TEST(HistoryScreen, MoreReadingsThanColumnsAreAveragedWithoutLosingTheEnds) {
  // Reads one column from top to bottom. chartRows gives one byte for each column, with 0xDC as
  // the lower half block and 0xDB as the full one in code page 437, so row[c] is column c; the
  // text read from the screen is UTF-8.
  const auto columnOf = [](const std::vector<std::string>& rows, std::size_t c) {
    std::string column;
    for (const auto& row : rows) column += row[c];
    return column;
  };
  // 128 readings of 100 and 110 in turn: every column is their mean, 105.
  std::vector<TrendPoint> alternating;
  // Two readings fall on each of the 64 columns, one of 100 and one of 110.
  for (int k = 0; k < 128; ++k) alternating.push_back({"d", k % 2 == 0 ? 100.0 : 110.0, std::nullopt});
  // The scale comes from the readings and not from their means, so it runs from 100 to 110 and the
  // mean of 105 sits in the middle.
  const auto even = chartRows(alternating, scaleOf(alternating), 64, 12);
  for (std::size_t c = 1; c < 64; ++c) EXPECT_EQ(columnOf(even, c), columnOf(even, 0)) << "column " << c;
  // 105 is at 11.5 of 23 and rounds up to half cell 12: six full rows, one half and five blanks.
  EXPECT_EQ(columnOf(even, 0), "     \xDC\xDB\xDB\xDB\xDB\xDB\xDB");  // half cells 0 to 12 of 0 to 23

  // 65 rising readings: the first column holds the lowest alone, the last
  // the highest, and no column is blank.
  std::vector<TrendPoint> rising;
  // One reading more than there are columns, so somewhere two must share a column; the two ends
  // have to stay alone.
  for (int k = 0; k < 65; ++k) rising.push_back({"d", static_cast<double>(k), std::nullopt});
  const auto rows = chartRows(rising, scaleOf(rising), 64, 12);
  EXPECT_EQ(columnOf(rows, 0), "           \xDC");
  EXPECT_EQ(columnOf(rows, 63), std::string(12, '\xDB'));
  // Row 11 is the bottom row. Even the value 0 draws its lower half there, so a blank would mean a
  // column that got no reading.
  for (std::size_t c = 0; c < 64; ++c) EXPECT_NE(rows[11][c], ' ') << "column " << c;
}

TEST(HistoryScreen, TheTrendViewSwitchesSignAndRangeAndSaysWhenASignHasNoNumbers) {
  // Seventy readings from January on; the cholesterol left blank in each.
  std::vector<std::string> seventy;
  for (int k = 0; k < 70; ++k) {
    std::string entry =
        logEntryBytes(valuesOf({k % 28 + 1, 150 + k, 60 + k % 3, 120 + k % 5, 80}, k / 28 + 1));
    entry.replace(logField(log_field::kCholesterol).offset, 3, "   ");
    seventy.push_back(entry);
  }

  HeadlessMachine hm;
  memberWithEntries(hm, seventy);
  test::pressKeys(hm, {"t", keys::Down});  // the last 60
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(3).find("Last 60 of 70 readings"), std::string::npos) << hm.snapshot();
  EXPECT_EQ(hm.text(17, 12, 10), "2024-01-11");  // reading 11 of 70
  EXPECT_NE(hm.row(18).find("Lowest 160  Highest 219"), std::string::npos) << hm.row(18);

  HeadlessMachine pressure;
  memberWithEntries(pressure, seventy);
  test::pressKeys(pressure, {"t", keys::Right, keys::Right, keys::Up});  // blood pressure, the last 10
  test::runMenuOn(pressure);
  EXPECT_NE(pressure.row(3).find("Blood pressure (mmHg)"), std::string::npos) << pressure.snapshot();
  EXPECT_NE(pressure.row(3).find("Last 10 of 70 readings"), std::string::npos);
  EXPECT_NE(pressure.row(18).find("Systolic    Lowest 120  Highest 124"), std::string::npos)
      << pressure.row(18);
  EXPECT_NE(pressure.row(19).find("Diastolic   Lowest 80  Highest 80  Average 80  Change since first 0"),
            std::string::npos)
      << pressure.row(19);

  HeadlessMachine none;
  memberWithEntries(none, seventy);
  test::pressKeys(none, {"t", keys::Left, keys::Left});  // cholesterol, backwards round
  test::runMenuOn(none);
  EXPECT_NE(none.row(3).find("Cholesterol (mg/dL)"), std::string::npos) << none.snapshot();
  EXPECT_NE(none.snapshot().find("No readings with a cholesterol yet"), std::string::npos) << none.snapshot();
  EXPECT_EQ(none.row(18).find("Lowest"), std::string::npos);

  HeadlessMachine back;
  memberWithEntries(back, seventy);
  test::pressKeys(back, {"t", keys::Esc});
  test::runMenuOn(back);
  EXPECT_NE(back.row(kFirstLine).find("2024-03-14"), std::string::npos) << back.snapshot();
}

// `count` readings a day apart from 2024-01-01, the weight rising.
std::vector<LogValues> dailyReadings(int count) {
  std::vector<LogValues> readings;
  for (int k = 0; k < count; ++k) readings.push_back(valuesOf({k % 28 + 1, 150 + k}, k / 28 + 1));
  return readings;
}

TEST(HistoryScreen, EachPressOfUpOrDownInTheTrendsShowsOtherReadings) {
  const struct {
    int readings;
    std::vector<std::string> keys;
    const char* shown;
  } cases[] = {
      {12, {keys::Down}, "Last 10 of 12 readings"},
      {12, {keys::Down, keys::Down}, "All 12 readings"},  // no "All" twice: 60 and 30 are all of 12
      {12, {keys::Up}, "Last 10 of 12 readings"},
      {45, {keys::Down}, "Last 30 of 45 readings"},
      {45, {keys::Down, keys::Down}, "Last 10 of 45 readings"},
      {45, {keys::Down, keys::Down, keys::Down}, "All 45 readings"},
      {70, {keys::Down, keys::Down, keys::Down}, "Last 10 of 70 readings"},
      {70, {keys::Up, keys::Up}, "Last 30 of 70 readings"},
      {70, {keys::Down, keys::Down, keys::Down, keys::Down}, "All 70 readings"},
      {8, {keys::Down}, "All 8 readings"},  // nothing else to show: the notice says why
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    memberWithReadings(hm, dailyReadings(c.readings));
    test::pressKeys(hm, {"t"});
    test::pressKeys(hm, c.keys);
    test::runMenuOn(hm);
    EXPECT_NE(hm.row(3).find(c.shown), std::string::npos)
        << c.readings << " readings, " << c.keys.size() << " presses\n"
        << hm.row(3);
  }
}

TEST(HistoryScreen, ARangeKeyWithNothingElseToShowSaysSoUntilTheNextKey) {
  HeadlessMachine said;
  memberWithReadings(said, dailyReadings(8));
  test::pressKeys(said, {"t", keys::Up});
  test::runMenuOn(said);
  EXPECT_NE(test::noticeRow(said).find("All 8 readings are shown: there are no more than 10"),
            std::string::npos)
      << said.snapshot();

  // The next key takes it away, and it does not follow the member back to the table.
  for (const std::string& key : {std::string(keys::Right), std::string(keys::Esc)}) {
    HeadlessMachine gone;
    memberWithReadings(gone, dailyReadings(8));
    test::pressKeys(gone, {"t", keys::Down, key});
    test::runMenuOn(gone);
    EXPECT_EQ(test::noticeRow(gone).find("are shown"), std::string::npos) << gone.snapshot();
  }
  // Where a range shows fewer, no notice.
  HeadlessMachine fewer;
  memberWithReadings(fewer, dailyReadings(12));
  test::pressKeys(fewer, {"t", keys::Down});
  test::runMenuOn(fewer);
  EXPECT_EQ(test::noticeRow(fewer).find("are shown"), std::string::npos) << fewer.snapshot();
}

TEST(HistoryScreen, EachBloodPressureBarOfTheTrendsHasItsCategorysColour) {
  const struct {
    int systolic, diastolic;
    ColourPair schemeA, monochrome;
  } cases[] = {
      {118, 76, {10, 1}, {7, 0}},  {124, 78, {14, 1}, {15, 0}},  {132, 84, {13, 1}, {15, 0}},
      {118, 92, {12, 1}, {23, 0}}, {185, 110, {28, 1}, {31, 0}},
  };
  for (const std::string scheme : {"1", "3"}) {
    HeadlessMachine hm;
    std::vector<LogValues> readings;
    int day = 1;
    for (const auto& c : cases) readings.push_back(valuesOf({day++, 160, 70, c.systolic, c.diastolic}));
    memberWithReadings(hm, readings, scheme);
    test::pressKeys(hm, {"t", keys::Right, keys::Right});  // weight, pulse, blood pressure
    test::runMenuOn(hm);
    ASSERT_NE(hm.row(3).find("Blood pressure"), std::string::npos) << hm.snapshot();
    // Five readings: a bar of five cells every six columns from column 12.
    for (std::size_t k = 0; k < std::size(cases); ++k) {
      const ColourPair pair = scheme == "1" ? cases[k].schemeA : cases[k].monochrome;
      int lit = 0;
      for (int col = 12 + 6 * static_cast<int>(k); col < 17 + 6 * static_cast<int>(k); ++col) {
        for (int row = 4; row <= 15; ++row) {
          if (hm.text(row, col, 1) == " ") continue;
          ++lit;
          EXPECT_EQ(hm.screen.attrAt(row, col), makeAttribute(pair.fg, pair.bg))
              << "scheme " << scheme << ", bar " << k << ", row " << row;
        }
      }
      EXPECT_GT(lit, 0) << "bar " << k << "\n" << hm.snapshot();
    }
  }
}

TEST(HistoryScreen, TheBloodPressureTrendMarksEachCategoryLimitOnItsScale) {
  HeadlessMachine hm;
  memberWithReadings(hm, {valuesOf({1, 160, 70, 110, 70}), valuesOf({2, 160, 70, 150, 95}),
                          valuesOf({3, 160, 70, 130, 80})});
  test::pressKeys(hm, {"t", keys::Right, keys::Right});
  test::runMenuOn(hm);
  // From 70 to 150 in 24 half cells: each limit in the row of its half
  // cell, in the colour of the category it starts (120 the systolic's
  // Elevated; the diastolic's crisis at 120 shares its row).
  const struct {
    int row;
    const char* scale;
    ColourPair colour;
  } marks[] = {
      {4, "    150┤", {}},      {5, "    140├", {12, 1}},  {6, "       │", {}},
      {7, "    130├", {13, 1}}, {8, "    120├", {14, 1}},  {9, "  111.7┤", {}},
      {10, "       │", {}},     {11, "       │", {}},      {12, "     90├", {12, 1}},
      {13, "       │", {}},     {14, "     80├", {13, 1}}, {15, "     70┤", {}},
  };
  for (const auto& m : marks) {
    EXPECT_EQ(hm.text(m.row, 4, 8), m.scale) << "row " << m.row << "\n" << hm.snapshot();
    if (m.colour == ColourPair{}) continue;
    EXPECT_EQ(hm.screen.attrAt(m.row, 11), makeAttribute(m.colour.fg, m.colour.bg)) << "row " << m.row;
  }

  // A limit in a row the scale labels takes its place there: beside ├
  // stands a limit, beside ┤ the scale's own value.
  HeadlessMachine ends;
  memberWithReadings(ends, {valuesOf({1, 160, 70, 120, 80}), valuesOf({2, 160, 70, 135, 85}),
                            valuesOf({3, 160, 70, 185, 95})});
  test::pressKeys(ends, {"t", keys::Right, keys::Right});
  test::runMenuOn(ends);
  EXPECT_EQ(ends.text(4, 4, 8), "    180├") << ends.snapshot();   // the top row, from 180.6 up
  EXPECT_EQ(ends.text(9, 4, 8), "    140├") << ends.snapshot();   // the middle row
  EXPECT_EQ(ends.text(15, 4, 8), "     80┤") << ends.snapshot();  // 80 is the bottom: no limit within
  EXPECT_EQ(ends.screen.attrAt(4, 11), makeAttribute(28, 1));

  // The weight has no categories: no marks.
  HeadlessMachine weight;
  memberWithReadings(weight, {valuesOf({1, 150}), valuesOf({2, 190})});
  test::pressKeys(weight, {"t"});
  test::runMenuOn(weight);
  for (int row = 5; row < 15; ++row) EXPECT_NE(weight.text(row, 10, 2), "0├") << weight.snapshot();
  EXPECT_EQ(weight.snapshot().find("├"), std::string::npos) << weight.snapshot();
}

TEST(HistoryScreen, AGapInTheReadingsBreaksTheTrendWithDatesAlongTheAxis) {
  // Five days of January, then five of March.
  HeadlessMachine hm;
  std::vector<LogValues> readings;
  for (int day = 1; day <= 5; ++day) readings.push_back(valuesOf({day, 150 + day}));
  for (int day = 1; day <= 5; ++day) readings.push_back(valuesOf({day, 160 + day}, 3));
  memberWithReadings(hm, readings);
  test::pressKeys(hm, {"t"});
  test::runMenuOn(hm);
  // Bars every six columns; after the fifth a column of its own marked ≈
  // on the axis and a blank, then the March bars.
  EXPECT_EQ(hm.text(16, 11, 65), "└┬─────────────────┬───────────≈─┬───────────────────────┬───────")
      << hm.snapshot();
  for (int row = 4; row <= 15; ++row) EXPECT_EQ(hm.text(row, 41, 3), "   ") << "row " << row;
  EXPECT_NE(hm.text(15, 44, 5), "     ");
  EXPECT_EQ(hm.text(17, 12, 64), "2024-01-01        2024-01-04    2024-03-01            2024-03-05");
}

// Day numbers of 2024, as the trend reads its dates.
TrendPoint pointOn(int dayOf2024, double value) {
  using namespace std::chrono;
  const int day =
      static_cast<int>((sys_days{2024y / January / 1} + days{dayOf2024}).time_since_epoch().count());
  return {history::isoText(year_month_day{sys_days{days{day}}}), value, std::nullopt, day};
}

TEST(HistoryScreen, TheTrendsBarsNeverAverageAcrossAGapAndTheirDatesNeverTouch) {
  struct Case {
    const char* what;
    std::vector<int> days;
    std::size_t gaps;
  };
  const auto run = [](int from, int count, int step = 1) {
    std::vector<int> days;
    for (int k = 0; k < count; ++k) days.push_back(from + k * step);
    return days;
  };
  const auto joined = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<Case> cases = {
      {"one reading", {3}, 0},
      {"two readings", {3, 4}, 0},
      {"twelve weekly", run(0, 12, 7), 0},
      {"two runs of ten, bars apart", joined(run(0, 10), run(60, 10)), 1},
      {"two runs of twenty, bars side by side", joined(run(0, 20), run(60, 20)), 1},
      {"three runs, more readings than columns", joined(joined(run(0, 100), run(150, 3)), run(200, 90)), 2},
      {"a lone reading between two gaps", joined(joined(run(0, 150), {200}), run(250, 150)), 2},
      {"200 daily", run(0, 200), 0},
  };
  constexpr std::size_t kWidth = 64;
  for (const Case& c : cases) {
    std::vector<TrendPoint> points;
    for (const int day : c.days) points.push_back(pointOn(day, 100 + day % 7));
    const TrendLayout layout = layoutOf(points, kWidth);
    const std::vector<std::size_t> gaps = trendGaps(points);
    ASSERT_EQ(gaps.size(), c.gaps) << c.what;
    ASSERT_EQ(layout.gapColumns.size(), c.gaps) << c.what;
    // Every point in one bar, in order; bars inside the width, apart.
    std::size_t next = 0, end = 0;
    for (const TrendBar& bar : layout.bars) {
      EXPECT_EQ(bar.from, next) << c.what;
      EXPECT_GT(bar.to, bar.from) << c.what;
      EXPECT_GE(bar.x, end) << c.what;
      EXPECT_LE(bar.x + bar.cells, kWidth) << c.what;
      for (const std::size_t gap : gaps)
        EXPECT_FALSE(bar.from < gap && gap < bar.to) << c.what << " at " << gap;
      next = bar.to;
      end = bar.x + bar.cells;
    }
    EXPECT_EQ(next, points.size()) << c.what;
    // Each gap's column blank, between the bars either side of it.
    const auto rows = chartRows(points, scaleOf(points), kWidth, 12);
    for (std::size_t g = 0; g < gaps.size(); ++g) {
      for (const auto& row : rows) EXPECT_EQ(row[layout.gapColumns[g]], ' ') << c.what;
      const auto after = std::find_if(layout.bars.begin(), layout.bars.end(),
                                      [&](const TrendBar& bar) { return bar.from == gaps[g]; });
      ASSERT_NE(after, layout.bars.end()) << c.what;
      EXPECT_LT(layout.gapColumns[g], after->x) << c.what;
      EXPECT_GE(layout.gapColumns[g], (after - 1)->x + (after - 1)->cells) << c.what;
    }
    // The dates: the first and the last reading's, between them others,
    // each under its bar but the last, three blanks at least apart.
    const auto labels = dateLabels(points, layout, kWidth);
    ASSERT_FALSE(labels.empty()) << c.what;
    EXPECT_EQ(labels.front().text, points.front().date) << c.what;
    if (points.size() > 1) {
      EXPECT_EQ(labels.back().text, points.back().date) << c.what;
    }
    for (std::size_t k = 0; k < labels.size(); ++k) {
      EXPECT_LE(labels[k].x + labels[k].text.size(), kWidth) << c.what;
      if (k + 1 < labels.size() || labels.size() == 1) {
        EXPECT_EQ(labels[k].x, layout.bars[labels[k].bar].x) << c.what;
        EXPECT_EQ(labels[k].text, points[layout.bars[labels[k].bar].from].date) << c.what;
      }
      if (k > 0) {
        EXPECT_GE(labels[k].x, labels[k - 1].x + labels[k - 1].text.size() + 3) << c.what;
      }
    }
    if (points.size() >= 64) {
      EXPECT_GE(labels.size(), 4u) << c.what;  // dates along the axis
    }
  }
}

TEST(HistoryScreen, DelRemovesTheReadingOnlyAfterTheBoxIsAnsweredYes) {
  const auto three = daysOfJanuary(3);
  HeadlessMachine before;
  memberWithReadings(before, three);
  test::pressKeys(before, {keys::Down});
  test::runMenuOn(before);

  HeadlessMachine asked;
  memberWithReadings(asked, three);
  test::pressKeys(asked, {keys::Down, keys::Delete});
  test::runMenuOn(asked);
  EXPECT_NE(asked.snapshot().find("Remove the reading of 2024-01-02?"), std::string::npos)
      << asked.snapshot();
  EXPECT_EQ(asked.row(25), std::string(80, ' '));

  for (const char* no : {"\x1b", "n", "N"}) {
    HeadlessMachine kept;
    const MemberRecord record = memberWithReadings(kept, three);
    test::pressKeys(kept, {keys::Down, keys::Delete, "x", no});  // other keys wait for an answer
    test::runMenuOn(kept);
    EXPECT_EQ(storedReadings(kept, record), 3u);
    for (int row = 1; row <= 25; ++row)
      for (int col = 1; col <= 80; ++col)
        ASSERT_EQ(kept.screen.cell(row, col), before.screen.cell(row, col))
            << "row " << row << " col " << col;
  }
  for (const char* yes : {"\r", "y", "Y"}) {
    HeadlessMachine removed;
    const MemberRecord record = memberWithReadings(removed, three);
    test::pressKeys(removed, {keys::Down, keys::Delete, yes});
    test::runMenuOn(removed);
    EXPECT_EQ(storedReadings(removed, record), 2u);
    EXPECT_NE(test::noticeRow(removed).find("Reading removed"), std::string::npos) << removed.snapshot();
    EXPECT_NE(removed.row(kFirstLine).find("2024-01-03"), std::string::npos);
    EXPECT_NE(removed.row(kFirstLine + 1).find("2024-01-01"), std::string::npos);
    EXPECT_EQ(removed.screen.attrAt(kFirstLine + 1, 8), makeAttribute(0, 7));
  }

  // Back in the History screen later, the reading stays gone.
  HeadlessMachine again;
  memberWithReadings(again, three);
  test::pressKeys(again, {keys::Delete, keys::Enter, keys::Esc, "h"});
  test::runMenuOn(again);
  EXPECT_EQ(again.row(kFirstLine).find("2024-01-03"), std::string::npos) << again.snapshot();
  EXPECT_NE(again.row(20).find(" 1 of 2 "), std::string::npos);

  // Nor does the log it came from bring it back when the screen takes the
  // logs in again.
  HeadlessMachine inLog;
  MemberRecord logged = test::makeRecord({});
  logged.setLogArea(logEntryBytes(valuesOf({7, 170})) + logEntryBytes(valuesOf({8, 171})));
  test::writeMembers(inLog, {logged});
  test::pressKeys(inLog, {"m", keys::Enter, "h", keys::Delete, keys::Enter, keys::Esc, "h"});
  test::runMenuOn(inLog);
  EXPECT_EQ(inLog.snapshot().find("2024-01-08"), std::string::npos) << inLog.snapshot();
  EXPECT_NE(inLog.row(kFirstLine).find("2024-01-07"), std::string::npos);
  EXPECT_EQ(storedReadings(inLog, logged), 1u);

  HeadlessMachine empty;
  memberWithReadings(empty, {});
  test::pressKeys(empty, {keys::Delete});
  test::runMenuOn(empty);
  EXPECT_NE(empty.row(kFirstLine).find("No readings yet"), std::string::npos) << empty.snapshot();
  EXPECT_NE(test::noticeRow(empty).find("No reading to remove"), std::string::npos);
}

std::vector<std::filesystem::path> csvFiles(const HeadlessMachine& hm) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(hm.dir()))
    if (entry.path().extension() == ".csv") found.push_back(entry.path());
  // The first export's name is the shortest; "-2", "-3"... follow.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    // Shorter names come first because plain order would not do: '-' sorts before '.', so "-2.csv"
    // would come ahead of ".csv". Directory order is unspecified, which makes the sort necessary.
    return a.string().size() != b.string().size() ? a.string().size() < b.string().size() : a < b;
  });
  return found;
}

// Whether the notice row says `saved` then " in " the folder `folder`
// (whole, or "..." and its end), then `tail`.
bool namesSavedFile(const std::string& row, const std::string& saved, const std::string& folder,
                    const std::string& tail) {
  const std::size_t at = row.find(saved + " in ");
  if (at == std::string::npos) return false;
  const std::size_t from = at + saved.size() + 4;
  const std::size_t to = row.find(tail + " ", from);
  if (to == std::string::npos) return false;
  const std::string shown = row.substr(from, to - from);
  if (shown == folder) return true;
  return shown.starts_with("...") && shown.size() > 4 && folder.ends_with(shown.substr(3));
}

TEST(HistoryScreen, TheExportWritesANewCsvFileNamedOnTheNoticeRow) {
  HeadlessMachine hm;
  MemberRecord record = test::makeRecord({'r', "O'Brien Smith", "Anna"});
  // The log holds a reading the history has not taken in yet: it is exported too.
  std::string area = logEntryBytes(valuesOf({5, 158})) + logEntryBytes(valuesOf({6, 159}));
  record.setLogArea(area);
  test::writeMembers(hm, {record});
  test::writeSettingsFile(hm, "1", "1");
  recordLogs(hm, record, {{logEntryBytes(valuesOf({5, 158}))}});
  test::pressKeys(hm, {"m", keys::Enter, "h", "e", "E"});
  test::runMenuOn(hm);

  const auto files = csvFiles(hm);
  ASSERT_EQ(files.size(), 2u) << hm.snapshot();
  EXPECT_TRUE(isDatedName(files[0].filename().string(), "history-1-O-Brien-Smith-", ".csv")) << files[0];
  EXPECT_TRUE(isDatedName(files[1].filename().string(), "history-1-O-Brien-Smith-", "-2.csv")) << files[1];
  EXPECT_TRUE(namesSavedFile(test::noticeRow(hm), "Saved as " + files[1].filename().string(),
                             hm.dir().string(), " (2 readings)"))
      << hm.snapshot();
  const std::string csv = hm.readFile(files[0].filename().string());
  EXPECT_EQ(csv.substr(0, csv.find('\n') + 1),
            "date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride,time,note\r\n");
  EXPECT_LT(csv.find("2024-01-05,40,158,"), csv.find("2024-01-06,40,159,")) << csv;  // oldest first
  EXPECT_EQ(csv, hm.readFile(files[1].filename().string()));
  EXPECT_EQ(std::filesystem::status(files[0]).permissions() & std::filesystem::perms::others_write,
            std::filesystem::perms::none);
}

TEST(HistoryScreen, RWritesThePdfReportIntoTheDataFolderNamedOnTheNoticeRow) {
  HeadlessMachine hm;
  const MemberRecord record = memberWithReadings(hm, daysOfJanuary(3));
  hm.writeFile("keep.txt", "");
  test::pressKeys(hm, {"R"});
  test::runMenuOn(hm);
  std::vector<std::filesystem::path> pdfs;
  for (const auto& entry : std::filesystem::directory_iterator(hm.dir())) {
    if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
  }
  ASSERT_EQ(pdfs.size(), 1u) << hm.snapshot();
  const std::string name = pdfs[0].filename().string();
  EXPECT_TRUE(isDatedName(name, "history-1-Smith-", ".pdf")) << name;
  EXPECT_TRUE(namesSavedFile(test::noticeRow(hm), "Report saved as " + name, hm.dir().string(), ""))
      << hm.snapshot();
  EXPECT_EQ(hm.readFile(name).substr(0, 5), "%PDF-");
  EXPECT_NE(hm.row(25).find("R-PDF"), std::string::npos) << hm.snapshot();
  EXPECT_EQ(storedReadings(hm, record), 3u);
}

TEST(HistoryScreen, AnExtendedKeyWhoseScanCodeIsALetterIsNoLetter) {
  HeadlessMachine hm;
  memberWithReadings(hm, daysOfJanuary(3));
  // Insert's scan code is the code of R, Shift+F1's that of T.
  test::pressKeys(hm, {keys::extended(keys::kInsert), keys::extended(84)});
  test::runMenuOn(hm);
  for (const auto& entry : std::filesystem::directory_iterator(hm.dir()))
    EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
  EXPECT_NE(hm.row(25).find("T-Trends"), std::string::npos) << hm.snapshot();
}

// The report is made by the PDF maker, a program of its own: when it
// refuses, its reason is the notice and no file is left.
TEST(HistoryScreen, AReportThePdfMakerRefusesSaysWhyAndLeavesNoFile) {
  HeadlessMachine hm;
  memberWithReadings(hm, daysOfJanuary(3));
  test::pressKeys(hm, {"R"});
  ::setenv("KOV_PAPER", "a5", 1);
  test::runMenuOn(hm);
  ::unsetenv("KOV_PAPER");
  EXPECT_NE(test::noticeRow(hm).find("No report - "), std::string::npos) << hm.snapshot();
  EXPECT_NE(test::noticeRow(hm).find("KOV_PAPER"), std::string::npos) << hm.snapshot();
  for (const auto& entry : std::filesystem::directory_iterator(hm.dir()))
    EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

TEST(HistoryScreen, ExportFileNamesKeepTheLastNamesLettersAndDigits) {
  const struct {
    const char* last;
    const char* stem;
  } cases[] = {
      {"Smith               ", "history-7-Smith-2025-03-09"},
      {"van der Berg", "history-7-van-der-Berg-2025-03-09"},
      {"../../etc/passwd", "history-7-etc-passwd-2025-03-09"},
      {"M\x81ller", "history-7-M-ller-2025-03-09"},
      {"    ", "history-7-member-2025-03-09"},
  };
  // Runs of other characters become one dash, and those at either end are dropped:
  // "../../etc/passwd" gives "etc-passwd", with no slash left to lead into another folder. A byte
  // outside ASCII counts as such a character. A name with nothing left becomes "member", so the
  // stem has no empty part.
  for (const auto& c : cases) EXPECT_EQ(exportFileStem(7, c.last, "2025-03-09"), c.stem) << c.last;
}

TEST(HistoryScreen, AHistoryThatCannotBeOpenedIsSaidPlainly) {
  HeadlessMachine blocked;
  test::writeMembers(blocked, {test::makeRecord({})});
  // A directory under the history's name makes opening fail. The member can still be chosen, and
  // only the "h" is refused.
  std::filesystem::create_directory(blocked.file(std::string(history::kHistoryFileName)));
  test::pressKeys(blocked, {"m", keys::Enter, "h"});
  test::runMenuOn(blocked);
  EXPECT_NE(test::noticeRow(blocked).find("History not shown - "), std::string::npos) << blocked.snapshot();
  // The main menu stays in place, so the other programs can still be reached.
  EXPECT_NE(blocked.row(5).find("M A I N   M E N U"), std::string::npos);

  // A damaged file is moved aside (the menu's start already says so); the
  // History screen then works on a new, empty history.
  HeadlessMachine damaged;
  test::writeMembers(damaged, {test::makeRecord({})});
  const std::string garbage = std::string(3000, '\x07') + "not a history";
  damaged.writeFile(std::string(history::kHistoryFileName), garbage);
  // The same three keys as with a sound file: what the start says about the damage takes none of
  // them.
  test::pressKeys(damaged, {"m", keys::Enter, "h"});
  test::runMenuOn(damaged);
  EXPECT_NE(damaged.row(kFirstLine).find("No readings yet"), std::string::npos) << damaged.snapshot();
  // The History screen must not repeat the message, so its notice row is blank.
  EXPECT_EQ(test::noticeRow(damaged), std::string(80, ' '));
  // The exact new name is left open. It is enough that one file with ".damaged" in its name holds
  // the old bytes unchanged.
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(damaged.dir()))
    keptAside = keptAside || (entry.path().filename().string().find(".damaged") != std::string::npos &&
                              damaged.readFile(entry.path().filename().string()) == garbage);
  EXPECT_TRUE(keptAside);
}

// Damage the start does not meet (it was checked today, and kov.db2 holds
// no log to take in) is met by the table: the file is checked through,
// moved aside whole, and the screen goes on with a new history.
TEST(HistoryScreen, DamageMetByTheTableHasTheFileCheckedAndMovedAside) {
  HeadlessMachine hm;
  memberWithReadings(hm, daysOfJanuary(30));
  hm.writeFile(".kov-history.checked", localTimeText("%Y-%m-%d"));
  const std::filesystem::path file = hm.file(std::string(history::kHistoryFileName));
  const std::string query =
      "sqlite3 '" + file.string() + "' \"SELECT rootpage FROM sqlite_master WHERE name = 'reading_in_list'\"";
  int page = 0;
  if (FILE* pipe = ::popen(query.c_str(), "r")) {
    ASSERT_EQ(std::fscanf(pipe, "%d", &page), 1);
    ::pclose(pipe);
  }
  ASSERT_GT(page, 1);
  std::string bytes = hm.readFile(std::string(history::kHistoryFileName));
  const std::size_t pageStart = static_cast<std::size_t>(page - 1) * 4096;
  ASSERT_LE(pageStart + 4096, bytes.size());
  for (std::size_t i = pageStart; i < pageStart + 4096; ++i) bytes[i] = '\x5a';
  hm.writeFile(std::string(history::kHistoryFileName), bytes);

  test::runMenuOn(hm);
  EXPECT_NE(test::noticeRow(hm).find("Damaged history moved aside as kov-history.sqlite.damaged-"),
            std::string::npos)
      << hm.snapshot();
  EXPECT_NE(hm.row(kFirstLine).find("No readings yet"), std::string::npos) << hm.snapshot();
  // Kept whole, the damaged page as it was (the start wrote only its mark).
  bool keptWhole = false;
  for (const auto& entry : std::filesystem::directory_iterator(hm.dir())) {
    if (entry.path().filename().string().find(".damaged") == std::string::npos) continue;
    const std::string aside = hm.readFile(entry.path().filename().string());
    keptWhole =
        aside.size() == bytes.size() && aside.substr(pageStart, 4096) == bytes.substr(pageStart, 4096);
  }
  EXPECT_TRUE(keptWhole);
}

}  // namespace
}  // namespace kov
