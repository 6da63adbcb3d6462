#pragma once
// The log program from start-up on: the log screen, then the log editor
// (mode letter "l") or the entry selection (any other letter), and the way
// out: back to the menu program, or on to the analysis with the chosen entry.
#include "core/suite.h"

namespace kov {

void runVitalLog(Suite& suite);

inline constexpr const char* kHandoffNotWrittenText = " Cannot write kov.ovl - the analysis is not started ";
inline constexpr const char* kSavedMarkNotWrittenText =
    " The log is stored, but kov.ovl could not be updated ";

}  // namespace kov
