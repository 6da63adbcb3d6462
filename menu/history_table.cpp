#include "menu/history_table.h"

#include <algorithm>

#include "core/member.h"

namespace kov {
namespace {

using history::Sign;

std::string right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text.substr(0, width) : std::string(width - text.size(), ' ') + text;
}

// The columns: where each starts and how wide it is; numbers stand right.
struct Column {
  std::size_t at, width;
};
// The mark of an imported reading stands before its date.
constexpr Column kMark{0, 1}, kDate{1, 10}, kTime{12, 5}, kAge{18, 3}, kWeight{22, 6}, kPulse{29, 5},
    kPressure{36, 7}, kCategory{kCategoryOffset, kCategoryWidth}, kCholesterol{55, 8}, kTriglyceride{64, 8};

void put(std::string& line, Column column, const std::string& text, bool alignRight) {
  line.replace(column.at, column.width, alignRight ? right(text, column.width) : fitted(text, column.width));
}

}  // namespace

std::string historyHeading() {
  std::string line(kHistoryLineWidth, ' ');
  put(line, kDate, "Date", false);
  put(line, kTime, "Time", false);
  put(line, kAge, "Age", true);
  put(line, kWeight, "Weight", true);
  put(line, kPulse, "Pulse", true);
  put(line, kPressure, "BP", true);
  put(line, kCategory, "Category", false);
  put(line, kCholesterol, "Cholest.", true);
  put(line, kTriglyceride, "Triglyc.", true);
  return line;
}

std::optional<history::BpCategory> categoryOf(const history::Reading& reading) {
  return history::classifyBloodPressure(reading.value(Sign::Systolic), reading.value(Sign::Diastolic));
}

std::string historyLine(const history::Reading& r) {
  std::string line(kHistoryLineWidth, ' ');
  if (r.imported()) put(line, kMark, std::string(1, kImportedMark), false);
  put(line, kDate, r.date, false);
  put(line, kTime, r.time.substr(0, 5), false);  // HH:MM; the seconds stand below the table
  put(line, kAge, r.shown(Sign::Age), true);
  put(line, kWeight, r.shown(Sign::Weight), true);
  put(line, kPulse, r.shown(Sign::Pulse), true);
  const std::string sys = r.shown(Sign::Systolic);
  const std::string dia = r.shown(Sign::Diastolic);
  if (!sys.empty() || !dia.empty()) put(line, kPressure, sys + "/" + dia, true);
  if (const auto category = categoryOf(r)) put(line, kCategory, std::string(categoryName(*category)), false);
  put(line, kCholesterol, r.shown(Sign::Cholesterol), true);
  put(line, kTriglyceride, r.shown(Sign::Triglyceride), true);
  return line;
}

std::vector<history::Reading> newestFirst(std::vector<history::Reading> readings) {
  std::reverse(readings.begin(), readings.end());
  return readings;
}

}  // namespace kov
