#pragma once
// The log program's own state: the table being edited and its flags.
#include "core/log_entry.h"

namespace kov {

struct LogState {
  LogTable table;
  // The table differs from what was last stored (or from what the editor
  // started with).
  bool logChanged = false;
  // The log was stored during this run; the hand-off then gets its "v".
  bool logSaved = false;
};

}  // namespace kov
