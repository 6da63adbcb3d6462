#pragma once
// The line under the History table: what the table has no room for about
// the reading the bar is on (where it came from, its time to the second
// with its offset from UTC, its note).
#include <string>

#include "history/reading.h"
#include "menu/menu_state.h"

namespace kov {

// The row it stands on, between the table's bottom edge and the notice row.
inline constexpr int kHistoryDetailRow = 21;

// UTF-8; empty for a reading typed in the log and never corrected here.
// "* From bp.csv (withings-bp)   07:34:49 UTC+01:00   Note: after the walk";
// "? 2/30/2026 is no calendar date: ◄─┘ corrects it"; "Corrected here".
std::string readingDetail(const history::Reading& reading);

// Draws it for `reading`, or a blank row when there is none.
void drawReadingDetail(MenuState& state, const history::Reading* reading);

}  // namespace kov
