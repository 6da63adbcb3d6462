#pragma once
// Coming back to the menu after a program: kov.ovl tells which member the
// program ran for and, with "v" in item 3, that the log was saved. The menu
// says so once and clears the mark.
#include <optional>

#include "core/handoff.h"
#include "menu/main_menu.h"
#include "menu/menu_state.h"

namespace kov {

// The hand-off the program that started this menu left, read first of all
// (under the lock it passed on, which is let go at once); nothing without
// a usable kov.ovl.
std::optional<HandoffState> readReturnedHandoff(const Suite& suite);

// Chooses the member of that hand-off and returns the menu line to start on
// (the program that ran). Without one nothing is chosen and the menu starts
// on Members.
MenuItem resumeFromHandoff(MenuState& state, std::optional<HandoffState> handoff);

}  // namespace kov
