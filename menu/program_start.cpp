#include "menu/program_start.h"

#include <optional>

#include "core/handoff_lock.h"
#include "core/record_lock.h"
#include "menu/form_field.h"
#include "menu/key_table.h"
#include "menu/member_checks.h"
#include "menu/member_roll.h"
#include "menu/menu_screen.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace kov {
namespace {

// The panel covers rows 8 to 16 and columns 16 to 63. The bar runs from column 18 to 61, which
// leaves one blank cell between it and the frame on either side. These numbers and the panel text
// have to change together.
constexpr int kChoiceRow = 8;
constexpr int kChoiceCol = 16;
constexpr int kChoiceWidth = 48;
constexpr int kMemberLineRow = 11;
constexpr int kGuestLineRow = 12;
constexpr int kNameRow = 14;
constexpr int kNameLabelCol = 20;
constexpr int kNameBoxCol = 35;
constexpr int kChoiceBarCol = 18;
constexpr std::size_t kChoiceBarWidth = 44;

constexpr PanelLine kChoicePanel[] = {
    {'a', "╔══════════════════════════════════════════════╗"},
    {'b', "║          Estimated fitness analysis          ║"},
    {'a', "╟──────────────────────────────────────────────╢"},
    {'a', "║                                              ║"},
    {'a', "║                                              ║"},
    {'a', "║                                              ║"},
    {'a', "║                                              ║"},
    {'a', "║                                              ║"},
    {'a', "╚══════════════════════════════════════════════╝"},
};

enum class ChoiceAction { Leave, OtherLine, Select };
constexpr KeyRow<ChoiceAction> kChoiceKeys[] = {
    {plainKey(keys::kEsc), ChoiceAction::Leave, "Esc-Prev Menu", 2},
    {extendedKey(keys::kUp), ChoiceAction::OtherLine, "↑↓-Choose", 23},
    {extendedKey(keys::kDown), ChoiceAction::OtherLine, ""},
    {plainKey(keys::kEnter), ChoiceAction::Select, "◄─┘ Select", 66},
};
constexpr auto kNameKeys = fieldExitKeys(
    {.cancel = "Esc-Cancel", .enter = "◄─┘ Start estimate", .cancelColumn = 2, .enterColumn = 61});

bool needsChosenMember(MenuState& state) {
  if (state.current > 0) return true;
  showRefusal(state, "Choose a member first: Members");
  return false;
}

void drawChoice(MenuState& state, bool guestPointed) {
  Suite& suite = state.suite;
  const MenuColours colours = menuColours(suite);
  drawShadow(suite.screen(), kChoiceRow, kChoiceCol, kChoiceWidth, static_cast<int>(std::size(kChoicePanel)));
  drawPanel(suite, kChoiceRow, kChoiceCol, kChoicePanel, {.a = colours.panel, .b = colours.heading});
  // Without a chosen member this line stays blank, since member(0) would throw; the caller then
  // has to point at the guest line.
  if (state.current > 0) {
    setColour(suite, guestPointed ? colours.panel : colours.bar);
    suite.screen().writeBytesAt(kMemberLineRow, kChoiceBarCol,
                                fitted("  For " + shownName(state.member(state.current)), kChoiceBarWidth));
  }
  setColour(suite, guestPointed ? colours.bar : colours.panel);
  suite.screen().writeBytesAt(kGuestLineRow, kChoiceBarCol, fitted("  For a guest", kChoiceBarWidth));
}

// The guest's name typed into its box; nothing when the member cancelled.
std::optional<std::string> askGuestName(MenuState& state) {
  Suite& suite = state.suite;
  drawKeyHelp(suite, keyHelpLine<FieldExit>(kNameKeys));
  setColour(suite, menuColours(suite).panel);
  suite.screen().writeAt(kNameRow, kNameLabelCol, "Guest's name");
  drawFormField(state, kNameRow, kNameBoxCol, kGuestNameShape.width, "");
  for (;;) {
    const FieldEdit edit = editFormField(state, kNameRow, kNameBoxCol, kGuestNameShape, kNameKeys);
    if (edit.exit == FieldExit::Cancel) {
      clearNotice(state);
      return std::nullopt;
    }
    if (edit.exit != FieldExit::Enter && edit.exit != FieldExit::Save) continue;
    std::string name = storedName(edit.text);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!name.empty()) return name;
    showRefusal(state, "Guest's name: type the guest's name");
  }
}

}  // namespace

HandoffState menuHandoff(const MenuState& state, const std::string& mode, int record,
                         const std::string& personName) {
  HandoffState handoff;
  // For a guest while member 12 is chosen, item 1 is "12" and the record number 0.
  // resumeFromHandoff sees the 0 and goes back to item 1 to choose member 12 again.
  handoff.text1 = state.current > 0 ? std::to_string(state.current) : "";
  handoff.modeLetter = mode;
  // Must not be "v", which the menu would take on its return as a saved log.
  handoff.text3 = "";
  handoff.recordNumber = static_cast<std::int16_t>(record);
  handoff.personName = personName;
  handoff.entryNumber = 0;
  return handoff;
}

void startFromMenu(MenuState& state, const std::string& program, const HandoffState& handoff) {
  Suite& suite = state.suite;
  // Held until the program has read the hand-off: another menu in this
  // folder waits for it instead of writing over it.
  HandoffLock handoffLock = HandoffLock::take(suite.dataPath("kov.ovl"));
  try {
    writeHandoff(suite.dataPath("kov.ovl"), handoff, suite.dataName("kov.ovl"));
  } catch (const SuiteError& error) {
    // "kov.ovl cannot be written: ..." says it all and fits the notice row.
    showRefusal(state, program + " not started - " + error.subject());
    return;
  }
  try {
    suite.screen().showCursor(false);
    handoffLock.passOn();
    suite.machine.launcher.replaceWith(program);
  } catch (const SuiteError& error) {
    showRefusal(state, error.fullText());
  }
}

void runEstimateChoice(MenuState& state) {
  Suite& suite = state.suite;
  if (state.current == 0) {
    drawChoice(state, true);
    if (const auto name = askGuestName(state))
      startFromMenu(state, "estimate", menuHandoff(state, "e", 0, *name));
    return;
  }
  bool guestPointed = false;
  drawKeyHelp(suite, keyHelpLine<ChoiceAction>(kChoiceKeys));
  drawChoice(state, guestPointed);
  for (;;) {
    const auto action = actionOf<ChoiceAction>(kChoiceKeys, readKey(suite));
    if (action == ChoiceAction::OtherLine) {
      guestPointed = !guestPointed;
      drawChoice(state, guestPointed);
    }
    if (action == ChoiceAction::Leave) return;
    if (action != ChoiceAction::Select) continue;
    if (!guestPointed) {
      startFromMenu(state, "estimate",
                    menuHandoff(state, "e", state.current, shownName(state.member(state.current))));
      return;
    }
    if (const auto name = askGuestName(state)) {
      startFromMenu(state, "estimate", menuHandoff(state, "e", 0, *name));
      return;
    }
    // The name box was cancelled: choose again.
    drawKeyHelp(suite, keyHelpLine<ChoiceAction>(kChoiceKeys));
    drawChoice(state, guestPointed);
  }
}

namespace {

// The log program would stop at once on a log that another copy of the
// suite edits, or that cannot be saved; the menu says so and stays.
bool logCanBeEdited(MenuState& state) {
  try {
    // The result is not kept, so this only tests whether the lock can be had now. It needs a
    // chosen member, because state.current is the record it asks for.
    RecordLock::acquire(state.suite.dataPath("kov.db2"), state.suite.dataName("kov.db2"), state.current);
    return true;
  } catch (const SuiteError& error) {
    if (error.failure() == Failure::InUse) {
      showRefusal(state, "This member's log is being edited in another copy of the suite");
    } else {
      showRefusal(state, "Vital signs log not started - " + error.subject());
    }
    return false;
  }
}

}  // namespace

void startVitalLog(MenuState& state) {
  // This check comes first because both the lock test and member() rely on a record number of at
  // least 1.
  if (!needsChosenMember(state)) return;
  if (!logCanBeEdited(state)) return;
  startFromMenu(state, "vitallog",
                menuHandoff(state, "l", state.current, shownName(state.member(state.current))));
}

void startPreciseAnalysis(MenuState& state) {
  if (!needsChosenMember(state)) return;
  const MemberRecord& record = state.member(state.current);
  // Looks at the record as last read into state.members, not at the file.
  if (!hasCompleteLogEntry(record)) {
    showRefusal(state, "No complete log entry yet - fill one in the Vital signs log first");
    return;
  }
  // The same program as for the log; mode "p" instead of "l" tells the two apart, also when the
  // menu resumes and picks the line to start on.
  startFromMenu(state, "vitallog", menuHandoff(state, "p", state.current, shownName(record)));
}

}  // namespace kov
