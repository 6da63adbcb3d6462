#pragma once
// The in-place editor of one field of the log form: digits and blanks are
// typed over what the field shows; every other key that means something on
// the form ends the field and is handed back.
#include <string>

#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

// The keys that end a field of the log form. Right also stands for a digit
// typed into the last cell.
enum class LogKey {
  Right,
  Tab,
  Left,
  TabLeft,
  Enter,
  Up,
  Down,
  Home,
  End,
  CtrlHome,
  CtrlEnd,
  CtrlS,
  F1,
  F2,
  Esc
};

struct EditedLogField {
  std::string text;  // the field's cells as they then stand
  LogKey key;        // the key that ended it
};

// Edits the `width` cells at the screen's cursor. Every digit, blank,
// Backspace and Delete marks the log changed as it is typed.
EditedLogField editLogField(Suite& suite, LogState& state, int width);

}  // namespace kov
