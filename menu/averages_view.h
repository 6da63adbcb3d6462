#pragma once
// The History screen's averages: the period's weeks (ISO weeks from
// Monday) or calendar months, newest first, with the mean pressures and
// their category, the pulse and the weight, and where readings carry a
// time of day the mornings' and the evenings' pressures apart.
#include <vector>

#include "history/period.h"
#include "history/reading.h"
#include "menu/menu_state.h"

namespace kov {

// Runs until Esc; the caller redraws its own screen.
void runAverages(MenuState& state, const std::vector<history::Reading>& oldestFirst,
                 const history::Period& period);

}  // namespace kov
