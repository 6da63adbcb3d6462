#include "vitallog/log_storage.h"

#include "core/screen_kit.h"
#include "history/keeping.h"
#include "platform/errors.h"
#include "vitallog/log_colours.h"
#include "vitallog/log_screen.h"

namespace kov {

LogTable loadLog(const MemberRecord& record) {
  return LogTable::fromLogArea(record.logArea());
}

void storeLog(MemberRecord& record, const LogTable& table) {
  record.setLogArea(table.logArea());
}

bool saveLog(Suite& suite, LogState& state) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setColour(suite, kLogColours.saving);
  clearKeyHelp(screen);
  setColour(suite, kLogColours.savingText);
  screen.writeAt(25, 37, "Saving");

  storeLog(suite.record, state.table);
  bool saved = true;
  RecordWrite written;
  try {
    written = suite.memberFile().write(suite.memberEntry.recordNumber, suite.record);
  } catch (const SuiteError&) {
    saved = false;
  }
  std::optional<std::string> historyNote;
  if (saved) {
    state.logChanged = false;
    state.logSaved = true;
    // Stored in place only (a full disk takes no copy): the log is safe
    // unless the machine fails in the moment of the write, and the member
    // should know why.
    if (!written.guarded) showFailureLine(suite, unguardedSaveText(written.unguardedReason));
    // The log is stored whatever becomes of the history.
    historyNote =
        history::keepSavedLog(suite.memberFile().path(), suite.memberEntry.recordNumber, suite.record);
  } else {
    showFailureLine(suite, kSaveFailedText);
  }

  timedWait(suite, 3);
  if (historyNote) {
    showFailureLine(suite, " " + *historyNote + " ");
    timedWait(suite, 3);
  }
  writeLogKeyHelp(suite);
  return saved;
}

std::string unguardedSaveText(const std::string& reason) {
  constexpr std::string_view kHead = " Log saved without its safety copy - ";
  return std::string(kHead) + reason.substr(0, 79 - kHead.size()) + " ";
}

void clearLog(LogState& state) {
  LogEntry& first = state.table.entry(1);
  for (int f = 1; f <= kLogFieldCount; ++f) first.setField(f, "");
  for (int k = 2; k <= kLogEntryCount; ++k) state.table.entry(k) = first;
  state.logChanged = true;
}

}  // namespace kov
