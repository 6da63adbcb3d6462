#pragma once
// The trend view of the History screen: one sign at a time over all the
// readings or the last few, as a block chart with its figures.
#include <vector>

#include "history/reading.h"
#include "menu/menu_state.h"

namespace kov {

// Runs until Esc; the caller redraws its own screen. `period` names what
// the readings cover ("" for the whole history).
void runTrends(MenuState& state, const std::vector<history::Reading>& oldestFirst,
               const std::string& period = "");

}  // namespace kov
