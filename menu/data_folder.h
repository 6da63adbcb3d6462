#pragma once
// The menu's start in its data folder: kov.cnf and kov.db2 are read, and
// made when the folder has none (a first run). A file that is there but
// cannot be used is never overwritten unasked: the menu says what is wrong
// and ends, or, for kov.cnf, writes a new one only when the member says so.
#include "core/program.h"
#include "menu/menu_state.h"

namespace kov {

// True when the menu can go on; otherwise `end` holds the status and the
// message to leave with.
bool openDataFolder(MenuState& state, ProgramEnd& end);

}  // namespace kov
