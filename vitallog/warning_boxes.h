#pragma once
// The two WARNING boxes of the log editor, before clearing the log and
// before leaving with unsaved changes, and the repaint of what they cover.
#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

// Waits for Enter (clear) or Esc (cancel) and leaves that key's name in the
// suite's key name. True for Enter.
bool askToClearLog(Suite& suite);

// Enter (Exit) sets `exitConfirmed`; Esc (Cancel) leaves it.
void showNotSavedWarning(Suite& suite, LogState& state);

// The header and key-help lines, the part of the form under a box and the
// fields of the entries there.
void repaintUnderWarningBox(Suite& suite, const LogTable& table);

}  // namespace kov
