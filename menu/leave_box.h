#pragma once
// The question before the menu ends the suite.
#include "menu/menu_state.h"

namespace kov {

// Asks whether to leave: Enter or Y leaves (true), Esc or N stays. The
// caller redraws its screen when the member stays.
bool confirmLeaving(MenuState& state);

}  // namespace kov
