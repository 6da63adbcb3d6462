#include "vitallog/log_editor.h"

#include "core/key_name.h"
#include "vitallog/help_text.h"
#include "vitallog/help_viewer.h"
#include "vitallog/log_field_editor.h"
#include "vitallog/log_screen.h"
#include "vitallog/log_storage.h"
#include "vitallog/options_menu.h"
#include "vitallog/warning_boxes.h"

namespace kov {
namespace {

int nextEntry(int entry) {
  return entry == kLogEntryCount ? 1 : entry + 1;
}
int previousEntry(int entry) {
  return entry == 1 ? kLogEntryCount : entry - 1;
}

// Esc in a field: true when the editor is to end.
bool confirmLeaving(Suite& suite, LogState& state) {
  if (!state.logChanged) return true;
  showNotSavedWarning(suite, state);
  if (state.exitConfirmed) return true;
  repaintUnderWarningBox(suite, state.table);
  return false;
}

}  // namespace

LogPosition editorStartPosition(const LogTable& table) {
  const int last = lastFilledEntry(table);
  if (last == 0 || last == kLogEntryCount) return {1, 1};
  return {last + 1, 1};
}

LogPosition moveOnKey(LogPosition at, std::string_view keyName) {
  if (keyName == key_name::kRight || keyName == key_name::kTab) {
    if (at.field < kLogFieldCount) return {at.entry, at.field + 1};
    return {nextEntry(at.entry), 1};
  }
  if (keyName == key_name::kLeft || keyName == key_name::kTabLeft) {
    if (at.field > 1) return {at.entry, at.field - 1};
    return {previousEntry(at.entry), kLogFieldCount};
  }
  if (keyName == key_name::kEnter) return {nextEntry(at.entry), 1};
  if (keyName == key_name::kDown) return {nextEntry(at.entry), at.field};
  if (keyName == key_name::kUp) return {previousEntry(at.entry), at.field};
  if (keyName == key_name::kHome) return {at.entry, 1};
  if (keyName == key_name::kEnd) return {at.entry, kLogFieldCount};
  if (keyName == key_name::kCtrlHome) return {1, 1};
  if (keyName == key_name::kCtrlEnd) return {kLogEntryCount, kLogFieldCount};
  return at;
}

void runLogEditor(Suite& suite, LogState& state) {
  state.logChanged = false;
  state.exitConfirmed = false;
  LogPosition at = editorStartPosition(state.table);
  for (;;) {
    const LogField& field = logField(at.field);
    Screen& screen = suite.screen();
    screen.locate(entryRow(at.entry), field.column);
    screen.showCursor(true);
    state.table.entry(at.entry).setField(at.field, editLogField(suite, state, field.width));

    const std::string keyName = suite.keyName;
    if (keyName == key_name::kCtrlS) {
      saveLog(suite, state);
    } else if (keyName == key_name::kF1) {
      showHelp(suite, wholeHelp());
      redrawLogScreen(suite, state);
    } else if (keyName == key_name::kF2) {
      runOptionsMenu(suite, state);
    } else if (keyName == key_name::kEsc) {
      if (confirmLeaving(suite, state)) return;
    } else {
      at = moveOnKey(at, keyName);
    }
  }
}

}  // namespace kov
