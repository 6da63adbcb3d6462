#pragma once
// Starting a program of the suite from the menu: kov.ovl is written with
// what the program needs, then the program replaces the menu. When it cannot
// be started the menu says why and goes on.
#include <string>

#include "core/handoff.h"
#include "menu/menu_state.h"

namespace kov {

// The hand-off for `mode` and `record` (0 for a guest) with `personName`.
// Item 1 keeps the chosen member, so that the menu still knows them after a
// guest's estimate.
HandoffState menuHandoff(const MenuState& state, const std::string& mode, int record,
                         const std::string& personName);

// Writes kov.ovl and replaces the menu by `program`; returns only when that
// failed, with the refusal on the notice row.
void startFromMenu(MenuState& state, const std::string& program, const HandoffState& handoff);

// The estimate, for the chosen member or a guest whose name is typed.
void runEstimateChoice(MenuState& state);
// The log of the chosen member, for editing.
void startVitalLog(MenuState& state);
// The precise analysis of an entry of the chosen member's log, which the log
// program lets the member choose.
void startPreciseAnalysis(MenuState& state);

}  // namespace kov
