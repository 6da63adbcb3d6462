#include "estimate/date_dialog.h"

#include <array>
#include <cstdio>

#include "core/field_editor.h"
#include "core/print_setup.h"
#include "core/screen_kit.h"

namespace kov::estimate {
namespace {

constexpr int kTop = 10;
constexpr int kLeft = 10;
constexpr int kWidth = 43;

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

const std::string kOkay = kPrintStatusOkay;

void drawDateDialog(Suite& suite) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setSlots(suite, 1, 20);
  clearKeyHelp(screen);
  drawShadow(screen, kTop, kLeft, kWidth, static_cast<int>(kDateDialog.size()));
  drawPanel(suite, kTop, kLeft, kDateDialog, PanelColours{slots(suite, 1, 21)});
  screen.writeAt(11, 22, "ENTER CURRENT DATE");

  screen.setColour(7, 0);
  for (const DialogField& field : kDateFields)
    screen.writeAt(field.row, field.col - 1, std::string(static_cast<std::size_t>(field.width + 2), ' '));
  for (const DialogField& field : kPageFields)
    screen.writeAt(field.row, field.col - 1, std::string(static_cast<std::size_t>(field.width + 2), ' '));
  screen.writeAt(18, 33, "6");
  screen.writeAt(20, 33, "66");

  setSlots(suite, 1, 21);
  screen.writeAt(23, 12, "[");
  screen.write("Esc");
  screen.write("-Cancel");
  screen.write("]");
  screen.writeAt(23, 30, "(Tab)");
  screen.writeAt(23, 40, "[");
  screen.write(kEnterArrow);
  screen.write(" ");
  screen.write("Print");
  screen.write("]");
}

enum class FieldsEnd { Esc, Enter, Through };

// Edits the fields in turn; Esc or Enter in any of them stops the round.
template <std::size_t N>
FieldsEnd editFields(Suite& suite, const std::array<DialogField, N>& fields, DateDialogValues& values) {
  for (const DialogField& field : fields) {
    suite.screen().locate(field.row, field.col);
    suite.screen().showCursor(true);
    values.*field.value = editNumberFieldWithKeyName(suite, field.width);
    if (suite.keyName == key_name::kEsc) return FieldsEnd::Esc;
    if (suite.keyName == key_name::kEnter) return FieldsEnd::Enter;
  }
  return FieldsEnd::Through;
}

void checkDialog(Suite& suite, DateDialogValues& values) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setSlots(suite, 1, 21);
  screen.writeAt(14, 16, std::string(27, ' '));
  screen.writeAt(15, 16, std::string(27, ' '));
  screen.writeAt(21, 16, std::string(31, ' '));
  screen.writeAt(22, 16, std::string(31, ' '));
  values.status = kOkay;
  const bool dateWrong = !reportDateValid(values.month, values.day, values.year);
  const bool pageWrong = !pageSetupValid(values.topMargin, values.pageLength);
  if (dateWrong) {
    setSlotsOr3(suite, 6, 23);
    screen.writeAt(14, 16, " Month (1-12), Day (1-31), ");
    screen.writeAt(15, 16, " Year must be 4 digits     ");
    beep(suite);
  }
  if (pageWrong) {
    setSlotsOr3(suite, 6, 23);
    screen.writeAt(21, 16, " Top Margin must be 0 to 18,   ");
    screen.writeAt(22, 16, " Page Length must be 66 to 112 ");
    beep(suite);
  }
  if (dateWrong && pageWrong)
    values.status = "e-both";
  else if (dateWrong)
    values.status = "e-date";
  else if (pageWrong)
    values.status = "e-page";
}

}  // namespace

bool reportDateValid(std::int16_t month, std::int16_t day, std::int16_t year) {
  if (month < 1 || month > 12) return false;
  if (day < 1 || day > 31) return false;
  return year >= 1000;
}

std::string reportDate(std::int16_t month, std::int16_t day, std::int16_t year) {
  char text[24];
  std::snprintf(text, sizeof text, "%02d-%02d-%d", month, day, year);
  return text;
}

bool runDateDialog(Suite& suite, DateDialogValues& values) {
  drawDateDialog(suite);
  values = DateDialogValues{};
  for (;;) {
    FieldsEnd end = FieldsEnd::Through;
    if (values.status != "e-page") {
      values.status = kOkay;
      end = editFields(suite, kDateFields, values);
    }
    if (end == FieldsEnd::Through) {
      values.status = kOkay;
      end = editFields(suite, kPageFields, values);
    }
    if (end == FieldsEnd::Esc) return false;
    if (end == FieldsEnd::Through) continue;  // round again from Month
    checkDialog(suite, values);
    if (values.status == kOkay) {
      suite.keyName = key_name::kEnter;
      return true;
    }
  }
}

}  // namespace kov::estimate
