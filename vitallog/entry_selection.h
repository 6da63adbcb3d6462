#pragma once
// The log screen as a chooser: a pointer in front of the entry lines picks
// the entry that the precise analysis is to use. Only a complete entry can
// be taken.
#include <optional>

#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

// The entry taken (1 to 9), or nothing when the member pressed Esc.
std::optional<int> runEntrySelection(Suite& suite, const LogState& state);

inline constexpr const char* kInvalidEntryText = " Invalid entry - all fields must be complete ";

}  // namespace kov
