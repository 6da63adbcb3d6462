#pragma once
// Coming back to the menu after a program: kov.ovl tells which member the
// program ran for and, with "v" in item 3, that the log was saved. The menu
// says so once and clears the mark.
#include "menu/main_menu.h"
#include "menu/menu_state.h"

namespace kov {

// Chooses the member of the last hand-off and returns the menu line to
// start on (the program that ran). Without a usable kov.ovl nothing is
// chosen and the menu starts on Members.
MenuItem resumeFromHandoff(MenuState& state);

}  // namespace kov
