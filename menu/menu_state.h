#pragma once
// What the menu keeps while it runs: the suite values the screen kit reads
// (settings, palette, the chosen member's names), the members of kov.db2,
// the units the history is shown in and the notice of the last action.
#include <string>
#include <vector>

#include "core/suite.h"
#include "history/unit_settings.h"

namespace kov {

struct MenuState {
  explicit MenuState(Machine& machine) : suite(machine, Program::Menu) {}

  Suite suite;
  // kov.db2 as last read: record n is members[n - 1].
  std::vector<MemberRecord> members;
  // Record number of the chosen member; 0 while none is chosen.
  int current = 0;
  // kov-suite.cnf as last read or stored: the units the screens show.
  history::SuiteSettings suiteSettings;

  // Shown on the notice row until the next key.
  std::string notice;
  bool noticeIsRefusal = false;

  int memberCount() const { return static_cast<int>(members.size()); }
  const MemberRecord& member(int number) const { return members.at(static_cast<std::size_t>(number - 1)); }
};

}  // namespace kov
