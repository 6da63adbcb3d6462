#include "menu/reading_checks.h"

#include <cmath>
#include <cstdio>

#include "history/calendar_day.h"
#include "history/log_reading.h"
#include "history/signs.h"
#include "history/units.h"
#include "platform/cp437.h"

namespace kov {
namespace {

using history::Reading;
using history::Sign;

constexpr int kDateWidth = 10;
constexpr int kTimeWidth = 8;  // HH:MM, or HH:MM:SS as a file gave it
constexpr int kValueWidth = 7;

// The boxes: the date, the time, the signs in their order, the note.
constexpr std::array<FieldShape, kReadingBoxes> kBoxShapes{{
    {FieldRule::Date, kDateWidth, "Date"},
    {FieldRule::Time, kTimeWidth, "Time"},
    {FieldRule::Number, kValueWidth, "Age"},
    {FieldRule::Number, kValueWidth, "Weight"},
    {FieldRule::Number, kValueWidth, "Pulse"},
    {FieldRule::Number, kValueWidth, "Systolic"},
    {FieldRule::Number, kValueWidth, "Diastolic"},
    {FieldRule::Number, kValueWidth, "Cholesterol"},
    {FieldRule::Number, kValueWidth, "Triglyceride"},
    {FieldRule::Text, kNoteWidth, "Note"},
}};

std::string boxText(std::string_view utf8, std::size_t box) {
  std::string bytes = cp437::fromUtf8(utf8);
  bytes.resize(static_cast<std::size_t>(kBoxShapes[box].width), ' ');
  return bytes;
}

std::string label(std::size_t box) {
  return std::string(kBoxShapes[box].label);
}

// "7", "0.2", "453.5": a limit as a reader writes it, to a tenth inside
// the range (18.14 kg up to 18.2, 453.59 down to 453.5), so that the
// limit a refusal names is itself taken.
std::string limitText(double value, bool upward) {
  // The tenths of a limit that is one (40 lb, 20 mmHg) stay as they are.
  constexpr double kSlack = 1e-6;
  const double tenths = upward ? std::ceil(value * 10 - kSlack) : std::floor(value * 10 + kSlack);
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", tenths / 10);
  std::string shown = text;
  if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
  return shown;
}

// YYYY-MM-DD, or month/day/year as the log takes a date.
std::optional<std::string> calendarDateOf(const std::string& typed) {
  if (history::calendarDay(typed)) return typed;
  const std::size_t first = typed.find('/');
  const std::size_t second = first == std::string::npos ? first : typed.find('/', first + 1);
  if (second == std::string::npos) return std::nullopt;
  return history::calendarDate(typed.substr(0, first), typed.substr(first + 1, second - first - 1),
                               typed.substr(second + 1));
}

bool isTimeOfDay(const std::string& t) {
  if (t.size() != 5 && t.size() != 8) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool colon = i == 2 || i == 5;
    if (colon ? t[i] != ':' : (t[i] < '0' || t[i] > '9')) return false;
  }
  const auto two = [&](std::size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
  return two(0) < 24 && two(3) < 60 && (t.size() == 5 || two(6) < 60);
}

std::optional<std::string> valueProblem(const Reading& reading, Sign sign, const std::string& typed) {
  if (typed.empty()) return std::nullopt;
  const std::string name = label(kFirstSignBox + static_cast<std::size_t>(sign));
  const std::optional<double> number = history::plainDecimal(typed);
  if (!number) return name + ": " + typed + " is not a number";
  const std::string& unit = reading.unitOf(sign);
  const double factor = history::factorToOwn(sign, unit).value_or(1.0);
  const history::SignInfo& info = history::describe(sign);
  const double own = *number * factor;
  if (own >= info.plausible.low && own <= info.plausible.high) return std::nullopt;
  return name + ": " + typed + " is outside " + limitText(info.plausible.low / factor, true) + "-" +
         limitText(info.plausible.high / factor, false) + " " +
         (unit.empty() ? std::string(info.unit) : unit);
}

// The note as typed, or as it was when its box was left as shown.
std::optional<std::string> noteProblem(const Reading& before, const std::string& typed, std::string& note) {
  const std::string shownBefore = history::trimmed(boxText(before.note, kNoteBox));
  if (typed == shownBefore) return std::nullopt;  // `note` keeps the whole of it
  const bool shownWhole = cp437::toUtf8(cp437::fromUtf8(before.note)) == before.note &&
                          before.note.size() <= static_cast<std::size_t>(kNoteWidth);
  if (!shownWhole && !typed.empty())
    return "Note: the note holds more than its box shows - leave it as it was, or blank it";
  note = cp437::toUtf8(typed);
  return std::nullopt;
}

std::optional<std::string> dateProblem(const std::string& typed, std::string_view latest, Reading& edited) {
  const std::optional<std::string> date = calendarDateOf(typed);
  if (!date)
    return "Date: " + (typed.empty() ? std::string("type one") : typed + " is no calendar date") +
           " - as YYYY-MM-DD (2026-02-28)";
  if (*date > latest) return "Date: " + *date + " is more than a day ahead";
  edited.date = *date;
  edited.calendarDate = true;
  return std::nullopt;
}

// A time corrected keeps the offset the file gave (the same place, the
// clock a few minutes out); a time blanked keeps none.
std::optional<std::string> timeProblem(std::string typed, Reading& edited) {
  if (typed.size() == 4 && typed[1] == ':') typed.insert(0, 1, '0');  // 7:30
  if (!typed.empty() && !isTimeOfDay(typed))
    return "Time: " + typed + " is no time of day - as HH:MM (07:30), or blank";
  edited.time = typed;
  if (typed.empty()) edited.utcOffsetMinutes.reset();
  return std::nullopt;
}

// What a box holds, or all of what the reading held when the box was left
// as it showed it (a value longer than its box is kept whole).
std::string keptOrTyped(const std::string& held, const ReadingFormTexts& texts, std::size_t box) {
  const std::string typed = history::trimmed(texts[box]);
  return typed == history::trimmed(boxText(held, box)) ? held : typed;
}

}  // namespace

Reading inTypingUnits(const Reading& reading, const history::DisplayUnits& units) {
  Reading shown = reading;
  if (!reading.imported()) return shown;
  for (std::size_t s = 0; s < history::kSignCount; ++s) {
    const auto sign = static_cast<Sign>(s);
    const std::string& unit = units.unitOf(sign);
    // Only a unit the history can keep the sign in; its own is kept as none.
    if (reading.text[s].empty() && unit != history::describe(sign).unit && history::factorToOwn(sign, unit))
      shown.unit[s] = unit;
  }
  return shown;
}

bool changesReading(const Reading& before, const Reading& after) {
  return before.date != after.date || before.time != after.time ||
         before.utcOffsetMinutes != after.utcOffsetMinutes || before.note != after.note ||
         before.text != after.text;
}

const FieldShape& readingBoxShape(std::size_t box) {
  return kBoxShapes[box];
}

ReadingFormTexts readingFormTexts(const Reading& reading) {
  ReadingFormTexts texts;
  texts[kDateBox] = boxText(reading.date, kDateBox);
  texts[kTimeBox] = boxText(reading.time, kTimeBox);
  for (std::size_t s = 0; s < history::kSignCount; ++s)
    texts[kFirstSignBox + s] = boxText(reading.text[s], kFirstSignBox + s);
  texts[kNoteBox] = boxText(reading.note, kNoteBox);
  return texts;
}

ReadingFormResult readingFromForm(const Reading& reading, const ReadingFormTexts& texts,
                                  std::string_view latest) {
  Reading edited = reading;
  const auto refuse = [](std::size_t box, std::string message) {
    return ReadingFormResult{std::nullopt, ReadingProblem{box, std::move(message)}};
  };
  if (auto problem = dateProblem(history::trimmed(texts[kDateBox]), latest, edited))
    return refuse(kDateBox, std::move(*problem));
  if (auto problem = timeProblem(keptOrTyped(reading.time, texts, kTimeBox), edited))
    return refuse(kTimeBox, std::move(*problem));
  for (std::size_t s = 0; s < history::kSignCount; ++s) {
    const std::string typed = keptOrTyped(reading.text[s], texts, kFirstSignBox + s);
    // A value left as the history holds it is kept as it is (the log's
    // "4½", the export's 18.1 kg just under the range), so that the rest
    // of the reading can be corrected.
    const bool held = typed == reading.text[s];
    if (auto problem = held ? std::nullopt : valueProblem(reading, static_cast<Sign>(s), typed))
      return refuse(kFirstSignBox + s, std::move(*problem));
    edited.text[s] = typed;
    // A box left blank keeps no unit.
    if (typed.empty()) edited.unit[s].clear();
  }
  if (auto problem = noteProblem(reading, history::trimmed(texts[kNoteBox]), edited.note))
    return refuse(kNoteBox, std::move(*problem));
  return {edited, std::nullopt};
}

}  // namespace kov
