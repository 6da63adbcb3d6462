#pragma once
// The two WARNING boxes of the log editor, before clearing the log and
// before leaving with unsaved changes, and the repaint of what they cover.
#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

// Waits for Enter (clear) or Esc (cancel). True for Enter.
bool askToClearLog(Suite& suite);

// Waits for Enter (exit) or Esc (cancel). True for Enter.
bool showNotSavedWarning(Suite& suite);

// The header and key-help lines, the part of the form under a box and the
// fields of the entries there.
void repaintUnderWarningBox(Suite& suite, const LogTable& table);

}  // namespace kov
