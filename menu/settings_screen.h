#pragma once
// The settings screen: colour scheme and sound, each change stored in
// kov.cnf at once and shown on the menu's own screens at once; the unit of
// each sign the history shows, stored in kov-suite.cnf.
#include "menu/menu_state.h"

namespace kov {

void runSettings(MenuState& state);

}  // namespace kov
