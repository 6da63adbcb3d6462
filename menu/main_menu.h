#pragma once
// The main menu: members, the three programs of the suite, the history,
// and settings.
#include <functional>

#include "menu/menu_state.h"

namespace kov {

enum class MenuItem { Members, Estimate, VitalLog, PreciseAnalysis, History, Settings };

// Runs until the member leaves the suite; the programs it starts replace
// the menu and never come back here. `afterFirstFrame`, when given, runs
// once the first screen is shown and before the first key is read (keys
// typed meanwhile wait); it returns true when the screen is to be drawn
// again, for a notice it left.
void runMainMenu(MenuState& state, MenuItem pointed, const std::function<bool()>& afterFirstFrame = {});

}  // namespace kov
