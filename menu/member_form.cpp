#include "menu/member_form.h"

#include <array>

#include "core/record_lock.h"
#include "menu/form_field.h"
#include "menu/member_checks.h"
#include "menu/member_roll.h"
#include "menu/menu_screen.h"
#include "platform/errors.h"

namespace kov {
namespace {

constexpr int kFormRow = 6;
constexpr int kFormCol = 13;
constexpr int kFormWidth = 54;

constexpr PanelLine kFormPanel[] = {
    {'a', "╔════════════════════════════════════════════════════╗"},
    {'a', "║                                                    ║"},
    {'a', "║   Type             r Runner   w Walker   c Cycler  ║"},
    {'a', "║                                                    ║"},
    {'a', "║   Last name                                        ║"},
    {'a', "║                                                    ║"},
    {'a', "║   First name                                       ║"},
    {'a', "║                                                    ║"},
    {'a', "║   Sex              m male   f female               ║"},
    {'a', "║                                                    ║"},
    {'a', "║   Height         feet      inches                  ║"},
    {'a', "║                                                    ║"},
    {'a', "╚════════════════════════════════════════════════════╝"},
};

struct BoxPlace {
  int row;
  int col;
};
// Listed in MemberField order, because the field number is the index. Each row is a line of
// kFormPanel: row 8 is the Type line, two below the top border on row 6.
constexpr std::array<BoxPlace, kMemberFields> kBoxes{
    {{8, 30}, {10, 30}, {12, 30}, {14, 30}, {16, 30}, {16, 39}}};

constexpr auto kFormKeys = fieldExitKeys({.cancel = "Esc-Cancel",
                                          .move = "Tab, Shift+Tab, ↑↓-Field",
                                          .save = "F2-Save",
                                          .enter = "◄─┘ Next field / Save",
                                          .cancelColumn = 2,
                                          .moveColumn = 16,
                                          .saveColumn = 44,
                                          .enterColumn = 58});

void drawForm(MenuState& state, int number, const MemberFormTexts& texts) {
  Suite& suite = state.suite;
  const MenuColours colours = menuColours(suite);
  drawKeyHelp(suite, keyHelpLine<FieldExit>(kFormKeys));
  drawShadow(suite.screen(), kFormRow, kFormCol, kFormWidth, static_cast<int>(std::size(kFormPanel)));
  drawPanel(suite, kFormRow, kFormCol, kFormPanel, {.a = colours.panel});
  const std::string title = number == 0 ? " New member " : " Change member " + std::to_string(number) + " ";
  setColour(suite, colours.heading);
  suite.screen().writeAt(kFormRow, kFormCol + (kFormWidth - static_cast<int>(title.size())) / 2, title);
  for (int f = 0; f < kMemberFields; ++f) {
    drawFormField(state, kBoxes[f].row, kBoxes[f].col, kMemberFieldShapes[f].width, texts[f]);
  }
}

// Stores the form; returns the member's number, or 0 with the refusal shown.
int storeMember(MenuState& state, int number, const MemberFormTexts& texts) {
  const MemberFile file = state.suite.memberFile();
  try {
    if (number == 0) {
      if (state.memberCount() >= kMostMembers) {
        showRefusal(state, "kov.db2 is full: it holds " + std::to_string(kMostMembers) + " members");
        return 0;
      }
      MemberRecord record;  // blanks: nine empty log entries
      applyMemberForm(texts, record);
      const int added = file.append(record);
      // Another copy of the suite may have added members meanwhile.
      if (added == state.memberCount() + 1) {
        // With 12 members known, a returned 13 means that the roll lacks just this record. A 14
        // means that another record came in between, hence the full read below.
        state.members.push_back(record);
      } else {
        state.members = readMemberRoll(file.path(), state.suite.dataName("kov.db2"));
      }
      return added;
    }
    // A log editor in another copy of the suite would write the details it
    // started with back at its next save: the record is changed only while
    // no one edits it.
    const RecordLock lock = RecordLock::acquire(file.path(), state.suite.dataName("kov.db2"), number);
    // Read again just before writing, so whatever the programs stored since
    // (the log above all) is written back as it is.
    MemberRecord record = file.read(number);
    applyMemberForm(texts, record);
    // lock stays in scope to the end of the try block, so it outlives both the write and the
    // update of the roll.
    file.write(number, record);
    // Members are numbered from 1, the roll from 0.
    state.members.at(static_cast<std::size_t>(number - 1)) = record;
    return number;
  } catch (const SuiteError& error) {
    if (error.failure() == Failure::InUse) {
      showRefusal(state, "Not stored - this member's log is being edited in another copy of the suite");
      return 0;
    }
    showRefusal(state, "Not stored - " + error.fullText());
    return 0;
  }
}

}  // namespace

int runMemberForm(MenuState& state, int number) {
  MemberFormTexts texts =
      number == 0 ? memberFormTexts(MemberRecord()) : memberFormTexts(state.member(number));
  drawForm(state, number, texts);
  int field = kTypeField;
  for (;;) {
    const FieldEdit edit =
        editFormField(state, kBoxes[field].row, kBoxes[field].col, kMemberFieldShapes[field], kFormKeys);
    texts[field] = edit.text;
    const bool save =
        edit.exit == FieldExit::Save || (edit.exit == FieldExit::Enter && field == kMemberFields - 1);
    if (edit.exit == FieldExit::Cancel) {
      state.notice.clear();
      return 0;
    }
    if (save) {
      if (const auto problem = checkMemberForm(texts)) {
        showRefusal(state, problem->message);
        field = problem->field;
        continue;
      }
      const int stored = storeMember(state, number, texts);
      if (stored == 0) continue;
      if (stored == state.current) chooseMember(state, stored);
      return stored;
    }
    field = edit.exit == FieldExit::Previous ? (field + kMemberFields - 1) % kMemberFields
                                             : (field + 1) % kMemberFields;
  }
}

}  // namespace kov
