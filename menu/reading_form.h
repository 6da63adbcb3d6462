#pragma once
// The form that corrects one reading of the History screen: its date, time
// of day, values and note, each in a box of the suite's field editor.
#include <optional>

#include "history/reading.h"
#include "menu/menu_state.h"

namespace kov {

// The reading as the member corrected it (checked: menu/reading_checks.h),
// or nothing when they left it as it was (Esc). The caller draws its
// screen again.
std::optional<history::Reading> runReadingForm(MenuState& state, const history::Reading& reading);

}  // namespace kov
