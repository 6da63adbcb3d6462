#include "menu/menu_return.h"

#include <charconv>

#include "core/handoff.h"
#include "core/handoff_lock.h"
#include "menu/menu_screen.h"
#include "platform/errors.h"

namespace kov {
namespace {

// Item 1 as the menu writes it: the chosen member's number, or nothing.
int numberIn(const std::string& text) {
  int number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  return ec == std::errc() && end == text.data() + text.size() ? number : 0;
}

}  // namespace

std::optional<HandoffState> readReturnedHandoff(const Suite& suite) {
  // What this menu's program left, not a hand-off another copy has in flight.
  const HandoffLock handoffLock = HandoffLock::received(suite.dataPath("kov.ovl"));
  // Most starts find none: told without a failure thrown and caught, which
  // costs a start more than the look itself.
  std::error_code ec;
  if (!std::filesystem::exists(suite.dataPath("kov.ovl"), ec) && !ec) return std::nullopt;
  try {
    return readHandoff(suite.dataPath("kov.ovl"), suite.dataName("kov.ovl"));
  } catch (const SuiteError&) {
    // No hand-off yet, or one the menu cannot read: it is the menu's own file
    // and is written anew before every program start.
    return std::nullopt;
  }
}

MenuItem resumeFromHandoff(MenuState& state, std::optional<HandoffState> returned) {
  if (!returned) return MenuItem::Members;
  Suite& suite = state.suite;
  HandoffState handoff = *returned;
  suite.handoff = handoff;
  // A guest's estimate carries record 0; item 1 still names the chosen member.
  chooseMember(state, handoff.recordNumber > 0 ? handoff.recordNumber : numberIn(handoff.text1));

  if (handoff.text3 == "v") {
    const bool known = handoff.recordNumber > 0 && handoff.recordNumber <= state.memberCount();
    std::string saved =
        known ? "The vital signs log of " + shownName(state.member(handoff.recordNumber)) + " was saved"
              : "The vital signs log was saved";
    handoff.text3.clear();
    try {
      // Cleared only while it is still this menu's: another copy may have
      // handed over since it was read.
      const HandoffLock handoffLock = HandoffLock::take(suite.dataPath("kov.ovl"));
      if (readHandoff(suite.dataPath("kov.ovl"), suite.dataName("kov.ovl")) == *returned)
        writeHandoff(suite.dataPath("kov.ovl"), handoff, suite.dataName("kov.ovl"));
      suite.handoff = handoff;
    } catch (const SuiteError& error) {
      saved += " (kov.ovl not updated - " + error.fullText() + ")";
    }
    state.notice = saved;
    state.noticeIsRefusal = false;
  }

  if (handoff.modeLetter == "e") return MenuItem::Estimate;
  if (handoff.modeLetter == "l") return MenuItem::VitalLog;
  return MenuItem::PreciseAnalysis;
}

}  // namespace kov
