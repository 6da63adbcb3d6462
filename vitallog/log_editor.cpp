/*
 * Runs the log form as a loop over one position: place the cursor, edit that field, copy its text
 * into the table, then act on the key that ended it. Movement keys give a new position through
 * moveOnKey; the save, help, options and a declined exit leave it alone, so the same field opens
 * again. The field editor raises logChanged, and Esc reads it to decide whether to ask.
 */
#include "vitallog/log_editor.h"

#include <optional>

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

// Esc in a field: how the editor ends, or nothing when it goes on.
std::optional<LogEditorExit> confirmLeaving(Suite& suite, const LogState& state) {
  if (!state.logChanged) return LogEditorExit::NothingUnsaved;
  if (showNotSavedWarning(suite)) return LogEditorExit::ChangesDropped;
  return std::nullopt;
}

}  // namespace

LogPosition editorStartPosition(const LogTable& table) {
  const int last = lastFilledEntry(table);
  if (last == 0 || last == kLogEntryCount) return {1, 1};
  return {last + 1, 1};
}

LogPosition moveOnKey(LogPosition at, LogKey key) {
  switch (key) {
    case LogKey::Right:
    case LogKey::Tab:
      if (at.field < kLogFieldCount) return {at.entry, at.field + 1};
      // Past the last field the path goes on in the next entry, and after entry 9 it wraps to
      // entry 1, so Tab in field 10 of entry 9 leads to field 1 of entry 1.
      return {nextEntry(at.entry), 1};
    case LogKey::Left:
    case LogKey::TabLeft:
      if (at.field > 1) return {at.entry, at.field - 1};
      return {previousEntry(at.entry), kLogFieldCount};
    case LogKey::Enter:
      return {nextEntry(at.entry), 1};
    case LogKey::Down:
      return {nextEntry(at.entry), at.field};
    case LogKey::Up:
      return {previousEntry(at.entry), at.field};
    case LogKey::Home:
      return {at.entry, 1};
    case LogKey::End:
      return {at.entry, kLogFieldCount};
    case LogKey::CtrlHome:
      return {1, 1};
    case LogKey::CtrlEnd:
      return {kLogEntryCount, kLogFieldCount};
    default:
      return at;
  }
}

LogEditorExit runLogEditor(Suite& suite, LogState& state) {
  state.logChanged = false;
  LogPosition at = editorStartPosition(state.table);
  for (;;) {
    const LogField& field = logField(at.field);
    Screen& screen = suite.screen();
    // editLogField works at the screen's cursor, so the cursor must be placed afresh on each turn;
    // a pop-up or a save may have moved or hidden it.
    screen.locate(entryRow(at.entry), field.column);
    screen.showCursor(true);
    const EditedLogField edited = editLogField(suite, state, field.width);
    // Copying comes before the switch so that a save or the options menu already sees the field
    // just typed.
    state.table.entry(at.entry).setField(at.field, edited.text);

    switch (edited.key) {
      case LogKey::CtrlS:
        saveLog(suite, state);
        break;
      case LogKey::F1:
        showHelp(suite, wholeHelp());
        break;
      case LogKey::F2:
        runOptionsMenu(suite, state);
        break;
      case LogKey::Esc:
        if (const auto exit = confirmLeaving(suite, state)) return *exit;
        break;
      default:
        at = moveOnKey(at, edited.key);
        break;
    }
  }
}

}  // namespace kov
