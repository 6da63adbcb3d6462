#include "menu/history_detail.h"

#include <cstdlib>
#include <string_view>

#include "core/screen_kit.h"
#include "menu/history_table.h"
#include "menu/menu_screen.h"
#include "platform/cp437.h"

namespace kov {
namespace {

constexpr std::string_view kCutMark = "...";

// "UTC+01:00", "UTC-05:30", "UTC" for an offset of nothing.
std::string offsetText(int minutes) {
  if (minutes == 0) return "UTC";
  const int size = std::abs(minutes);
  const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return std::string("UTC") + (minutes < 0 ? "-" : "+") + two(size / 60) + ":" + two(size % 60);
}

}  // namespace

std::string readingDetail(const history::Reading& reading) {
  std::string parts;
  const auto add = [&](const std::string& part) {
    if (!parts.empty()) parts += "   ";
    parts += part;
  };
  if (!reading.calendarDate)
    add(std::string(1, kUndatedMark) + " " + reading.date +
        " is no calendar date: " + std::string(kEnterArrow) + " corrects it");
  if (reading.edited) add("Corrected here");
  if (reading.imported())
    add(std::string(1, kImportedMark) + " From " + reading.sourceFile + " (" + reading.sourceFormat + ")");
  if (!reading.time.empty())
    add(reading.time + (reading.utcOffsetMinutes ? " " + offsetText(*reading.utcOffsetMinutes) : ""));
  if (!reading.note.empty()) add("Note: " + reading.note);
  return parts;
}

void drawReadingDetail(MenuState& state, const history::Reading* reading) {
  Suite& suite = state.suite;
  setColour(suite, menuColours(suite).backdrop);
  std::string text = cp437::fromUtf8(reading != nullptr ? readingDetail(*reading) : "");
  // A long note is cut where the line ends, and the cut is shown.
  if (text.size() > kListWidth) text = text.substr(0, kListWidth - kCutMark.size()) + std::string(kCutMark);
  suite.screen().writeBytesAt(kHistoryDetailRow, kListCol + 1, fitted(text, kListWidth));
}

}  // namespace kov
