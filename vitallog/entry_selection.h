#pragma once
// The log screen as a chooser: a pointer in front of the entry lines picks
// the entry that the precise analysis is to use. Only a complete entry can
// be taken.
#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

// Returns with "enter    " in the suite's key name and `chosenEntry` set,
// or with "esc      ".
void runEntrySelection(Suite& suite, LogState& state);

inline constexpr const char* kInvalidEntryText = " Invalid entry - all fields must be complete ";

}  // namespace kov
