#pragma once
// The two WARNING boxes of the log editor, before clearing the log and
// before leaving with unsaved changes.
#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

// Waits for Enter (clear) or Esc (cancel); either way the box goes and what
// it covered is back. True for Enter.
bool askToClearLog(Suite& suite);

// Waits for Enter (exit) or Esc (cancel). True for Enter; on Esc the box
// goes and what it covered is back.
bool showNotSavedWarning(Suite& suite);

}  // namespace kov
