/*
 * Lets the member fill in four number fields and a two-way selector, and keeps asking until the
 * values pass the range check or Esc is pressed. Each round goes through the fields from left to
 * right and then the selector, storing into the shared EstimateState as it goes, and reports how
 * it ended. Only a round ended by Enter is checked; one that runs out of the selector starts again
 * at Age. Refused values stay in the state and the messages stay on the screen during the next
 * rounds, until acceptance redraws those rows.
 */
#include "estimate/basic_form.h"

#include <array>
#include <optional>

#include "core/field_editor.h"
#include "core/screen_kit.h"
#include "estimate/estimate_colours.h"
#include "estimate/estimate_screen.h"
#include "platform/keys.h"

namespace kov::estimate {
namespace {

// The member pointer ties a place on the screen to the state value it fills, so one loop can edit
// all the fields. Their order in the table is the order of editing.
struct FormField {
  int col;  // the cursor's column on row 12
  int width;
  std::int16_t EstimateState::*value;
};

constexpr int kFieldRow = 12;
constexpr std::array<FormField, 4> kFormFields = {{
    {12, 3, &EstimateState::age},
    {24, 1, &EstimateState::heightFeet},
    {29, 2, &EstimateState::heightInches},
    {41, 3, &EstimateState::weight},
}};

void writeFormKeyHelp(Estimate& estimate) {
  Screen& screen = estimate.suite.screen();
  setColour(estimate.suite, kEstimateColours.keyHelp);
  writeKeyHelp(screen, "  Esc-Prev Menu                   Left, Right, Tab                             ");
  // The arrow goes over blanks of the text just written, so it has to come second.
  screen.writeAt(25, 70, kEnterArrow);
  screen.write(" Enter ");
}

// The selector's box at column 56, rows 10 to 14; its top and bottom lines
// stand out while the selector has the keys.
void drawSelector(Estimate& estimate, bool highlighted) {
  Suite& suite = estimate.suite;
  const ColourPair plain = colourOf(suite, kEstimateColours.form);
  // Without the highlight the edge takes the plain colour, so drawing the box again is what
  // removes the highlight.
  const ColourPair edge = highlighted ? colourOf(suite, kEstimateColours.selectorEdge) : plain;
  const std::array<PanelLine, 5> box = {{
      {'a', "┌───╥────────╖"},
      {'b', "│   ║        ║"},
      {'b', "╞═══╬════════╣"},
      {'b', "│   ║        ║"},
      {'a', "╘═══╩════════╝"},
  }};
  // The box's lines carry blanks inside, which wipe the labels and the mark; these are written
  // again after it.
  drawPanel(suite, 10, 56, box, PanelColours{edge, plain, std::nullopt, std::nullopt, std::nullopt});
  setColour(suite, plain);
  suite.screen().writeAt(11, 62, "Male");
  suite.screen().writeAt(13, 62, "Female");
  drawSelectorHint(estimate);
  drawSexMark(estimate, estimate.state.sexChoice);
}

void toggleSex(Estimate& estimate) {
  EstimateState& state = estimate.state;
  // The old mark is wiped before sexChoice changes, because its row is worked out from that value;
  // after the change the blank would land on the new row and leave two marks.
  setColour(estimate.suite, kEstimateColours.sexMarkBlank);
  estimate.suite.screen().writeAt(sexMarkRow(state.sexChoice), kSexMarkColumn, " ");
  state.sexChoice = state.sexChoice == kMaleMarked ? kFemaleMarked : kMaleMarked;
  // The letter is derived from the choice at every toggle, so the two stay in step.
  state.sex = state.sexChoice == kFemaleMarked ? 'f' : 'm';
  drawSexMark(estimate, state.sexChoice);
}

// How a round over the form's fields ended: Esc, Enter, or Tab (or Right)
// out of the selector, back to Age.
enum class FormRound { Left, Submitted, Through };

// One key on the selector: how the round ends, or nothing while it goes on.
std::optional<FormRound> selectorKey(Estimate& estimate, unsigned char code) {
  switch (code) {
    case keys::kTab:
    case keys::kRight:
      return FormRound::Through;
    case keys::kEnter:
      return FormRound::Submitted;
    case keys::kEsc:
      return FormRound::Left;
    // There is no way back to the number fields from here: Left only beeps, and the selector keeps
    // the keys.
    case keys::kLeft:
      beep(estimate.suite);
      break;
    // With two choices, Up and Down do the same: each press moves to the other one.
    case keys::kUp:
    case keys::kDown:
      toggleSex(estimate);
      break;
    default:
      break;
  }
  return std::nullopt;
}

FormRound runSexSelector(Estimate& estimate) {
  Suite& suite = estimate.suite;
  drawSelector(estimate, true);
  suite.screen().showCursor(false);
  std::optional<FormRound> round;
  while (!round) round = selectorKey(estimate, keys::code(readKey(suite)));
  // However the round ended, the box is drawn plain again, so no highlight remains while the
  // number fields have the keys.
  drawSelector(estimate, false);
  return *round;
}

// The four number fields, then the selector.
FormRound editFormFields(Estimate& estimate) {
  Suite& suite = estimate.suite;
  for (const FormField& field : kFormFields) {
    suite.screen().locate(kFieldRow, field.col);
    suite.screen().showCursor(true);
    const EditedNumber edited = editNumberField(suite, field.width);
    // The value is stored before the ending key is looked at, so a field left by Esc or Enter
    // still updates the state.
    estimate.state.*field.value = edited.value;
    if (edited.end == FieldEnd::Esc) return FormRound::Left;
    // Enter submits from whichever field it is pressed in; the later fields and the selector are
    // skipped and keep their present values.
    if (edited.end == FieldEnd::Enter) return FormRound::Submitted;
  }
  return runSexSelector(estimate);
}

void showRefusal(Estimate& estimate, const FormFindings& findings) {
  Suite& suite = estimate.suite;
  Screen& screen = suite.screen();
  // The messages move the cursor, so its place is noted here and restored at the end.
  const int row = screen.row();
  const int col = screen.col();
  screen.showCursor(false);
  setColour(suite, kEstimateColours.refusal);
  screen.writeAt(15, 20, refusedNamesLine(findings));
  screen.writeAt(16, 20, refusedVerbLine(findings));
  beep(suite);
  screen.locate(row, col);
}

}  // namespace

// The limits themselves are accepted: age 3 to 125, feet 3 to 8, inches up to 12, weight 30 to
// 500.
FormFindings checkBasicInformation(const EstimateState& state) {
  FormFindings findings;
  const bool ageWrong = state.age < 3 || state.age > 125;
  const bool feetWrong = state.heightFeet < 3 || state.heightFeet > 8;
  const bool inchesWrong = state.heightInches > 12;
  const bool weightWrong = state.weight < 30 || state.weight > 500;
  // Tests are counted, not names: 2 feet 13 inches fails two tests but adds "Height" once, and the
  // count of 2 selects the "Are not acceptable" line.
  findings.failedTests = int{ageWrong} + int{feetWrong} + int{inchesWrong} + int{weightWrong};
  const auto name = [&findings](const char* what) {
    if (!findings.names.empty()) findings.names += ", ";
    findings.names += what;
  };
  if (ageWrong) name("Age");
  if (feetWrong || inchesWrong) name("Height");
  if (weightWrong) name("Weight");
  return findings;
}

std::string refusedNamesLine(const FormFindings& findings) {
  std::string line(36, ' ');
  // Replacing as many blanks as there are letters keeps the length at 36. The longest list, "Age,
  // Height, Weight", has 19 characters and ends at the 28th.
  line.replace(9, findings.names.size(), findings.names);
  return line.substr(0, 36);
}

std::string refusedVerbLine(const FormFindings& findings) {
  return findings.failedTests > 1 ? " Are not acceptable - Please change "
                                  : " Is not acceptable - Please change  ";
}

bool runBasicInformationForm(Estimate& estimate) {
  writeFormKeyHelp(estimate);
  for (;;) {
    const FormRound round = editFormFields(estimate);
    if (round == FormRound::Left) return false;
    // Nothing is checked here, so the member can go round the form with values still out of range.
    if (round == FormRound::Through) continue;  // round again from Age
    const FormFindings findings = checkBasicInformation(estimate.state);
    if (!findings.accepted()) {
      showRefusal(estimate, findings);
      continue;
    }
    // The panel's bottom edge and the Questions panel's top edge, without
    // any earlier message.
    redrawEstimateRows(estimate, 15, 16);
    return true;
  }
}

}  // namespace kov::estimate
