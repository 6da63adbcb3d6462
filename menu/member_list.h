#pragma once
// The member list: every member of kov.db2 with type, names, sex and
// height; the member chooses who uses the programs, adds members and changes
// their details.
#include <string>

#include "core/member.h"
#include "menu/menu_state.h"

namespace kov {

// Runs until the member goes back to the main menu. With `addFirst` the
// form for a new member opens at once (a new folder has no members yet).
void runMemberList(MenuState& state, bool addFirst);

// One line of the list (72 code-page-437 cells): the mark of the chosen
// member, number, type, last and first name, sex, height.
std::string memberListLine(int number, const MemberRecord& record, bool chosen);

}  // namespace kov
