#pragma once
// The in-place editor of one field of the log form: digits and blanks are
// typed over what the field shows; every other key that means something on
// the form ends the field and is left in the suite's key name.
#include <string>

#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

// Edits the `width` cells at the screen's cursor. Returns their text as it
// then stands; sets `logChanged` on every digit, blank, Backspace and Delete.
std::string editLogField(Suite& suite, LogState& state, int width);

}  // namespace kov
