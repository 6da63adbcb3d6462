/*
 * Asks for a report date and two page measures in a pop-up panel, and gives them back only once
 * both checks accept them. The panel is drawn once; then each round edits the date boxes and the
 * page boxes in turn, all into one set of values that lives as long as the dialog. Enter leads to
 * the checks, leaving the last box starts a new round, and cancelling returns an empty result.
 * After a refusal, what was wrong decides which group of boxes the next round begins with.
 */
#include "estimate/date_dialog.h"

#include <array>
#include <cstdio>

#include "core/field_editor.h"
#include "core/print_setup.h"
#include "core/screen_kit.h"
#include "core/suite_colours.h"
#include "estimate/estimate_colours.h"

namespace kov::estimate {
namespace {

// With 14 lines the panel covers rows 10 to 23 and columns 10 to 52. The field tables and the
// message positions below are absolute, so they must be changed along with these.
constexpr int kTop = 10;
constexpr int kLeft = 10;
constexpr int kWidth = 43;

// The runs of "<" mark where the entry boxes lie; drawDateDialog covers them with blanks, so they
// do not stay visible.
constexpr std::array<PanelLine, 14> kDateDialog = {{
    {'a', "╔═════════════════════════════════════════╗"},
    {'a', "║                                         ║"},
    {'a', "║           <<<<  <<<<  <<<<<<            ║"},
    {'a', "║            mm    dd    yyyy             ║"},
    {'a', "║                                         ║"},
    {'a', "║                                         ║"},
    {'a', "╠═════════════════════════════════════════╣"},
    {'a', "║                                         ║"},
    {'a', "║     TOP PAGE MARGIN <<<<  LINES         ║"},
    {'a', "║                                         ║"},
    {'a', "║     PAGE LENGTH     <<<<< LINES         ║"},
    {'a', "║                                         ║"},
    {'a', "║                                         ║"},
    {'a', "╚═════════════════════════════════════════╝"},
}};

// A box is two cells wider than its field, one on each side: the month field at column 23, width
// 2, has its box on columns 22 to 25, just over its "<<<<".
struct DialogField {
  int row;
  int col;  // the cursor's column
  int width;
  std::int16_t DateDialogValues::*value;
};

constexpr std::array<DialogField, 3> kDateFields = {{
    {12, 23, 2, &DateDialogValues::month},
    {12, 29, 2, &DateDialogValues::day},
    {12, 35, 4, &DateDialogValues::year},
}};
constexpr std::array<DialogField, 2> kPageFields = {{
    {18, 33, 2, &DateDialogValues::topMargin},
    {20, 33, 3, &DateDialogValues::pageLength},
}};

void drawDateDialog(Suite& suite) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setColour(suite, kEstimateColours.dialogKeyHelp);
  clearKeyHelp(screen);
  drawShadow(screen, kTop, kLeft, kWidth, static_cast<int>(kDateDialog.size()));
  // Every line has the key "a", so one pair is enough for the whole panel.
  drawPanel(suite, kTop, kLeft, kDateDialog, PanelColours{colourOf(suite, kSharedColours.dialogPanel)});
  screen.writeAt(11, 22, "ENTER CURRENT DATE");

  screen.setColour(7, 0);
  for (const DialogField& field : kDateFields)
    screen.writeAt(field.row, field.col - 1, std::string(static_cast<std::size_t>(field.width + 2), ' '));
  for (const DialogField& field : kPageFields)
    screen.writeAt(field.row, field.col - 1, std::string(static_cast<std::size_t>(field.width + 2), ' '));
  // The date boxes start empty, while the page boxes show these starting values.
  screen.writeAt(18, 33, "6");
  screen.writeAt(20, 33, "66");

  // The buttons lie on row 23, the panel's bottom line, and would be overwritten if they were
  // drawn before it.
  drawDialogButtons(suite, 23, 12);
}

// Edits the boxes in turn; Esc or Enter in any of them ends the round.
template <std::size_t N>
DialogRound editBoxes(Suite& suite, const std::array<DialogField, N>& fields, DateDialogValues& values) {
  for (const DialogField& field : fields) {
    const DialogRound round = editDialogBox(suite, field.row, field.col, field.width, values.*field.value);
    // Cancelling or submitting skips the boxes that follow, and the caller gets that same result.
    if (round != DialogRound::Through) return round;
  }
  return DialogRound::Through;
}

struct DialogCheck {
  bool dateWrong;
  bool pageWrong;
  bool accepted() const { return !dateWrong && !pageWrong; }
};

// Both checks, each with its messages and its beep.
DialogCheck checkDialog(Suite& suite, const DateDialogValues& values) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setColour(suite, kSharedColours.dialogPanel);
  // Both message rows are blanked first, so a date warning from an earlier round goes away once
  // the date is right. The messages are 27 characters, the same as the blanks.
  screen.writeAt(14, 16, std::string(27, ' '));
  screen.writeAt(15, 16, std::string(27, ' '));
  const bool dateWrong = !reportDateValid(values.month, values.day, values.year);
  if (dateWrong) {
    setColour(suite, kSharedColours.dialogWarning);
    screen.writeAt(14, 16, " Month (1-12), Day (1-31), ");
    screen.writeAt(15, 16, " Year must be 4 digits     ");
    beep(suite);
  }
  // The page check runs even when the date is wrong, so the member sees both complaints after one
  // Enter.
  const bool pageWrong = !checkPageValues(suite, 21, 16, values.topMargin, values.pageLength);
  return {dateWrong, pageWrong};
}

}  // namespace

// Month, day and year are tested apart from each other, so the day limit is 31 in every month. A
// year such as 94 is refused, 1000 being the smallest with four digits.
bool reportDateValid(std::int16_t month, std::int16_t day, std::int16_t year) {
  if (month < 1 || month > 12) return false;
  if (day < 1 || day > 31) return false;
  return year >= 1000;
}

std::string reportDate(std::int16_t month, std::int16_t day, std::int16_t year) {
  char text[24];
  // Month and day are padded to two digits: 3, 7, 1994 gives "03-07-1994". Even three values of
  // six characters and the two dashes take 21 bytes with the end mark, which fits the 24.
  std::snprintf(text, sizeof text, "%02d-%02d-%d", month, day, year);
  return text;
}

std::optional<DateDialogValues> runDateDialog(Suite& suite) {
  drawDateDialog(suite);
  DateDialogValues values;
  // After a page error alone the next round starts at the top margin.
  bool startAtPage = false;
  for (;;) {
    // Starting at the page boxes is done by treating the date boxes as already passed through; the
    // date entered before stays in `values`.
    DialogRound round = startAtPage ? DialogRound::Through : editBoxes(suite, kDateFields, values);
    if (round == DialogRound::Through) round = editBoxes(suite, kPageFields, values);
    // The skip holds for one round only. If the member then goes on past the page length, the next
    // round begins at Month again.
    startAtPage = false;
    if (round == DialogRound::Cancelled) return std::nullopt;
    if (round == DialogRound::Through) continue;  // round again from Month
    const DialogCheck check = checkDialog(suite, values);
    if (check.accepted()) return values;
    // With both parts wrong the next round starts at Month, since the page boxes follow anyway.
    startAtPage = !check.dateWrong;
  }
}

}  // namespace kov::estimate
