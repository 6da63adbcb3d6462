#include "menu/reading_form.h"

#include <chrono>

#include "history/calendar_day.h"
#include "history/signs.h"
#include "menu/form_field.h"
#include "menu/menu_screen.h"
#include "menu/reading_checks.h"

namespace kov {
namespace {

using history::Reading;

constexpr int kFormRow = 5;
constexpr int kFormCol = 2;
constexpr int kFormWidth = 76;
constexpr int kLabelCol = kFormCol + 4;
constexpr int kBoxCol = kFormCol + 19;
// What a box wants stands after the widest of them but the note's.
constexpr int kHintCol = kBoxCol + 12;
constexpr int kFirstBoxRow = kFormRow + 2;

constexpr PanelLine kFormPanel[] = {
    {'a', "╔══════════════════════════════════════════════════════════════════════════╗"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "║                                                                          ║"},
    {'a', "╚══════════════════════════════════════════════════════════════════════════╝"},
};

int boxRow(std::size_t box) {
  return kFirstBoxRow + static_cast<int>(box);
}

constexpr auto kFormKeys = fieldExitKeys({.cancel = "Esc-Leave as it was",
                                          .move = "Tab, Shift+Tab, ↑↓-Field",
                                          .save = "",
                                          .enter = "◄─┘-Save",
                                          .cancelColumn = 2,
                                          .moveColumn = 26,
                                          .enterColumn = 56});

// What a box wants, after it: the shape of a date or time, or the unit the
// reading keeps the sign in.
std::string hintOf(const Reading& reading, std::size_t box) {
  if (box == kDateBox) return "YYYY-MM-DD, or month/day/year";
  if (box == kTimeBox) return "HH:MM, or blank";
  if (box == kNoteBox) return "";
  const auto sign = static_cast<history::Sign>(box - kFirstSignBox);
  const std::string& unit = reading.unitOf(sign);
  return unit.empty() ? std::string(history::describe(sign).unit) : unit;
}

void drawForm(MenuState& state, const Reading& reading, const ReadingFormTexts& texts) {
  Suite& suite = state.suite;
  const MenuColours colours = menuColours(suite);
  drawKeyHelp(suite, keyHelpLine<FieldExit>(kFormKeys));
  drawShadow(suite.screen(), kFormRow, kFormCol, kFormWidth, static_cast<int>(std::size(kFormPanel)));
  drawPanel(suite, kFormRow, kFormCol, kFormPanel, {.a = colours.panel});
  const std::string title = " Correct the reading of " + reading.date + " ";
  setColour(suite, colours.heading);
  suite.screen().writeBytesAt(kFormRow, kFormCol + (kFormWidth - static_cast<int>(title.size())) / 2, title);
  for (std::size_t box = 0; box < kReadingBoxes; ++box) {
    const FieldShape& shape = readingBoxShape(box);
    setColour(suite, colours.panel);
    suite.screen().writeAt(boxRow(box), kLabelCol, std::string(shape.label));
    const std::string hint = hintOf(reading, box);
    if (!hint.empty()) suite.screen().writeAt(boxRow(box), kHintCol, hint);
    drawFormField(state, boxRow(box), kBoxCol, shape.width, texts[box]);
  }
}

}  // namespace

std::optional<Reading> runReadingForm(MenuState& state, const Reading& stored) {
  const Reading reading = inTypingUnits(stored, state.suiteSettings.units);
  ReadingFormTexts texts = readingFormTexts(reading);
  drawForm(state, reading, texts);
  std::size_t box = kDateBox;
  for (;;) {
    const FieldEdit edit = editFormField(state, boxRow(box), kBoxCol, readingBoxShape(box), kFormKeys);
    texts[box] = edit.text;
    if (edit.exit == FieldExit::Cancel) {
      clearNotice(state);
      return std::nullopt;
    }
    if (edit.exit == FieldExit::Save || edit.exit == FieldExit::Enter) {
      ReadingFormResult result =
          readingFromForm(reading, texts, history::latestReadingDate(std::chrono::system_clock::now()));
      if (result.reading) return result.reading;
      showRefusal(state, result.problem->message);
      box = result.problem->box;
      continue;
    }
    box = edit.exit == FieldExit::Previous ? (box + kReadingBoxes - 1) % kReadingBoxes
                                           : (box + 1) % kReadingBoxes;
  }
}

}  // namespace kov
