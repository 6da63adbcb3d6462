#pragma once
// The menu's start, before it opens the history: whether there is anything
// to do there. Opening it (SQLite, the cheap signs, the schema) is most of
// what a start costs when nothing changed, and nothing changed is the
// common start.
#include <filesystem>
#include <vector>

#include "core/member.h"

namespace kov::history {

// What the start found, in the order it looks. Anything but Unchanged
// means the history is opened and taken in as ever.
enum class StartFinding {
  CheckDue,        // the day's check has not run: opened and checked through
  NoMark,          // no mark of the last take-in that this user may trust
  HistoryChanged,  // the history is not the file the mark names, as it was left
  JournalBeside,   // a journal or WAL beside it, which only an open rolls back
  OtherRecords,    // kov.db2 holds records other than those last taken in
  Unchanged,       // nothing to do: the history is not opened
};

// Looks at the marks beside kov.db2, the history's file and `members` (the
// whole of kov.db2 as the menu has just read it), never inside the history.
StartFinding lookAtStart(const std::filesystem::path& memberFile, const std::vector<MemberRecord>& members);

}  // namespace kov::history
