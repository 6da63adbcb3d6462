#pragma once
// The log editor: the cursor moves freely over the 90 fields of the form;
// each field is edited in place and copied back into the table when the
// cursor leaves it. Ctrl+S saves, F1 shows the help, F2 the options, Esc
// leaves (asking first when there are unsaved changes).
#include "core/suite.h"
#include "vitallog/log_field_editor.h"
#include "vitallog/log_state.h"

namespace kov {

struct LogPosition {
  int entry = 1;  // 1 to 9
  int field = 1;  // 1 to 10
  bool operator==(const LogPosition&) const = default;
};

// The line after the last filled entry; the first line for an empty or a
// full log.
LogPosition editorStartPosition(const LogTable& table);

// Where the key that ended a field leads; the keys that do not move (Ctrl+S,
// F1, F2, Esc) leave the position as it is.
LogPosition moveOnKey(LogPosition at, LogKey key);

// How the member left the editor.
enum class LogEditorExit {
  NothingUnsaved,  // Esc with every change stored
  ChangesDropped,  // Esc, then Exit in the not-saved warning
};

// Runs until the member leaves; the unsaved changes are then dropped.
LogEditorExit runLogEditor(Suite& suite, LogState& state);

}  // namespace kov
