#pragma once
// The menu program `vorn`: members, the programs of the suite and the
// display settings, in the data folder of the suite.
#include "core/program.h"
#include "platform/machine.h"

namespace kov {

// Runs the menu until the member leaves it (status 0), or until a program
// of the suite replaces it. A data file that cannot be used ends it with
// status 2 and the reason.
ProgramEnd runMenu(Machine& machine);

}  // namespace kov
