#pragma once
// The main menu: members, the three programs of the suite, the history,
// and settings.
#include "menu/menu_state.h"

namespace kov {

enum class MenuItem { Members, Estimate, VitalLog, PreciseAnalysis, History, Settings };

// Runs until the member leaves the suite; the programs it starts replace
// the menu and never come back here.
void runMainMenu(MenuState& state, MenuItem pointed);

}  // namespace kov
