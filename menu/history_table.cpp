#include "menu/history_table.h"

#include <array>

#include "core/member.h"
#include "history/reading_statistics.h"
#include "history/signs.h"

namespace kov {
namespace {

using history::Sign;

// Text that is too long loses its end, so the result always has the asked width.
std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text.substr(0, width) : std::string(width - text.size(), ' ') + text;
}

// The columns: where each starts and how wide it is; numbers stand right.
struct Column {
  std::size_t at, width;
};
// The mark of an imported reading, or of a date that is none, stands before
// the date.
constexpr Column kMark{0, 1}, kDate{1, 10}, kTime{12, 5}, kPressure{36, 7},
    kCategory{kCategoryOffset, kCategoryWidth};
// The signs of their own columns; the blood pressure shares one.
struct SignColumn {
  Sign sign;
  Column column;
};
constexpr std::array<SignColumn, 5> kSignColumns{{{Sign::Age, {18, 3}},
                                                  {Sign::Weight, {22, 6}},
                                                  {Sign::Pulse, {29, 5}},
                                                  {Sign::Cholesterol, {55, 8}},
                                                  {Sign::Triglyceride, {64, 8}}}};

void put(std::string& line, Column column, const std::string& text, bool alignRight) {
  // The text is brought to the column's width first, as a replacement of another length would
  // shift the columns behind it.
  line.replace(column.at, column.width, alignRight ? right(text, column.width) : fitted(text, column.width));
}

}  // namespace

std::string historyHeading() {
  std::string line(kHistoryLineWidth, ' ');
  put(line, kDate, "Date", false);
  put(line, kTime, "Time", false);
  for (const SignColumn& c : kSignColumns)
    put(line, c.column, std::string(history::describe(c.sign).shortName), true);
  put(line, kPressure, std::string(history::kBloodPressure.shortName), true);
  put(line, kCategory, "Category", false);
  return line;
}

std::string historyHeadingUnits(const history::DisplayUnits& units, char rule) {
  std::string line(kHistoryLineWidth, rule);
  // Only a unit the column has room for: not "years" or "beats a minute",
  // which the names say well enough.
  for (const SignColumn& c : kSignColumns) {
    const std::string_view unit = history::shownUnit(c.sign, units);
    if (unit.size() <= c.column.width) put(line, c.column, std::string(unit), true);
  }
  put(line, kPressure, std::string(history::describe(history::kBloodPressure.high).unit), true);
  // The units stand right under their names; the rule goes on up to them.
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] == ' ') line[k] = rule;
  }
  return line;
}

std::string historyLine(const history::Reading& r, const history::DisplayUnits& units) {
  std::string line(kHistoryLineWidth, ' ');
  if (r.imported()) put(line, kMark, std::string(1, kImportedMark), false);
  if (!r.calendarDate) put(line, kMark, std::string(1, kUndatedMark), false);
  put(line, kDate, r.date, false);
  put(line, kTime, r.time.substr(0, 5), false);  // HH:MM; the seconds stand below the table
  for (const SignColumn& c : kSignColumns) put(line, c.column, history::shownText(r, c.sign, units), true);
  const std::string high = history::shownText(r, history::kBloodPressure.high, units);
  const std::string low = history::shownText(r, history::kBloodPressure.low, units);
  if (!high.empty() || !low.empty()) put(line, kPressure, high + "/" + low, true);
  if (const auto category = history::categoryOf(r))
    put(line, kCategory, std::string(categoryName(*category)), false);
  return line;
}

}  // namespace kov
