#include "menu/menu.h"

#include "history/keeping.h"
#include "menu/data_folder.h"
#include "menu/main_menu.h"
#include "menu/member_list.h"
#include "menu/menu_return.h"
#include "menu/unit_choice.h"
#include "platform/errors.h"

namespace kov {
namespace {

constexpr std::chrono::milliseconds kStartTakeInBudget{300};

}  // namespace

ProgramEnd runMenu(Machine& machine) {
  MenuState state(machine);
  Suite& suite = state.suite;
  try {
    suite.driveLetter = machine.disk.driveLetter();
    suite.dataPrefix = suite.driveLetter == 'A' ? "b:\\" : "";
    // First: the hand-off lock is not held while the data folder is opened,
    // which may ask the user about a repair.
    std::optional<HandoffState> returned = readReturnedHandoff(suite);
    ProgramEnd end;
    if (!openDataFolder(state, end)) {
      machine.screen.setColour(7, 0);
      machine.screen.clear();
      return end;
    }
    readMenuUnits(state);
    const MenuItem pointed = resumeFromHandoff(state, std::move(returned));
    // Readings saved by an older copy, or before the history, are never missed.
    // The first take-in of a very large kov.db2 is spread over a few starts
    // so that none of them waits; the History screen takes in all it shows.
    // Nothing on the main menu needs it, so it waits until that is shown;
    // when nothing changed since the last complete take-in, the history is
    // not even opened.
    const auto takeIn = [&state, &suite] {
      auto failure = history::takeInAtMenuStart(suite.dataPath("kov.db2"), state.members, kStartTakeInBudget);
      if (!failure) return false;
      state.notice = std::move(*failure);
      state.noticeIsRefusal = true;
      return true;
    };
    if (state.memberCount() > 0) {
      runMainMenu(state, pointed, takeIn);
    } else {
      // A folder without members: straight to the form for the first one.
      takeIn();
      state.notice = "No members yet: type the details of the first one";
      runMemberList(state, true);
      runMainMenu(state, state.memberCount() == 0 ? MenuItem::Members : pointed);
    }
  } catch (const SuiteError& error) {
    showStopMessage(machine.screen, error.fullText());
    return {2, error.fullText()};
  }
  machine.screen.showCursor(false);
  machine.screen.setColour(7, 0);
  machine.screen.clear();
  return {};
}

}  // namespace kov
