#pragma once
// The pop-up form that adds a member to kov.db2 or changes one: type, last
// and first name, sex and height. Only bytes 0 to 41 of a record are the
// form's; a change never touches the rest, the log area above all.
#include "menu/menu_state.h"

namespace kov {

// Adds a member when `number` is 0, else changes member `number`. Returns the
// number of the member stored, or 0 when the member cancelled. The caller
// redraws its screen.
int runMemberForm(MenuState& state, int number);

}  // namespace kov
