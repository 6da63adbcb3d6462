#pragma once
// The settings screen: colour scheme and sound, each change stored in
// kov.cnf at once and shown on the menu's own screens at once.
#include "menu/menu_state.h"

namespace kov {

void runSettings(MenuState& state);

}  // namespace kov
