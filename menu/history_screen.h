#pragma once
// History and trends: every reading of the chosen member, newest first,
// with the blood pressure categories; trends of each sign, the removal of a
// mistyped reading, and the export to CSV.
#include "menu/menu_state.h"

namespace kov {

// Runs until the member goes back to the main menu. Without a chosen
// member, or when the history cannot be opened, it says so on the notice
// row and returns at once.
void runHistory(MenuState& state);

}  // namespace kov
