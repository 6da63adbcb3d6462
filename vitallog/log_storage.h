#pragma once
// The log in the member record: loaded once, saved whole, cleared in memory.
#include "core/member.h"
#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

// The nine entries of the record's log area.
LogTable loadLog(const MemberRecord& record);
// The record with its log area replaced by the table; bytes 0 to 512 stay.
void storeLog(MemberRecord& record, const LogTable& table);

// Ctrl+S: writes the member's record with the table in its log area, showing
// "Saving" on row 25 for 3 seconds or until a key (the key stays to be read).
// A failed write says so on row 25 with a beep and leaves both flags as
// they were; so does, with the flags set, a write stored without its copy. True when the log reached the
// disk. A stored log is then kept in the history; a history failure is said on row 25 after "Saving".
bool saveLog(Suite& suite, LogState& state);

// Blanks every field of every entry; nothing is stored until the next save.
void clearLog(LogState& state);

inline constexpr const char* kSaveFailedText = " Save failed - the log is not stored ";
// Row 25 after a save that went in place without its copy beside kov.db2.
std::string unguardedSaveText(const std::string& reason);

}  // namespace kov
