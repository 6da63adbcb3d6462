#pragma once
// The units the menu shows the history in: kov-suite.cnf of the data
// folder, read at the start and changed on the Settings screen.
#include <string>

#include "history/unit_settings.h"
#include "menu/menu_state.h"

namespace kov {

// Reads kov-suite.cnf; what it does not set rightly takes the units of the
// locale's way of measuring. A file that cannot be used is said on the
// notice row and left as it is.
void readMenuUnits(MenuState& state);

// The settings with the sign shown in the unit after (`back`: before) the
// one it is shown in now.
history::SuiteSettings withNextUnit(history::SuiteSettings settings, history::Sign sign, bool back);

// Stores `settings` in kov-suite.cnf and takes them; throws SuiteError and
// keeps the old ones when they cannot be stored.
void storeMenuUnits(MenuState& state, const history::SuiteSettings& settings);

// "weight in kg": what the Settings screen's notice says of a change.
std::string unitWords(history::Sign sign, const history::DisplayUnits& units);

}  // namespace kov
