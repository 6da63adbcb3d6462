#pragma once
// The history as the programs use it: each call opens the file beside
// kov.db2, does one thing and says in plain words what went wrong, if
// anything did, in a message that fits its row (78 characters: the advice
// is left out where the finding needs the room). A failure of the history
// never stops the caller.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/member.h"

namespace kov::history {

// After a log save: records the member's log as stored. Nothing when all
// went well; otherwise the words for row 25.
std::optional<std::string> keepSavedLog(const std::filesystem::path& memberFile, int recordNumber,
                                        const MemberRecord& record);

// At the menu's start: takes in every member's log from kov.db2 (read
// again, or as the menu has just read it). Nothing when all went well;
// otherwise the words for the notice line. With a budget, a first take-in
// of a large kov.db2 goes on at the next start instead of holding up this
// one; the History screen and the exports take in everything they show.
std::optional<std::string> takeInMemberFile(const std::filesystem::path& memberFile);
std::optional<std::string> takeInMemberFile(const std::filesystem::path& memberFile,
                                            const std::vector<MemberRecord>& members,
                                            std::optional<std::chrono::milliseconds> budget = std::nullopt);

// The menu's start: as takeInMemberFile with a budget, and once a day the
// history is checked through (a damaged one is moved aside). When nothing
// changed since the last complete take-in, the history is not opened at
// all (start_look.h). Every take-in that completes leaves its mark for
// the next start (taken_in_mark.h).
std::optional<std::string> takeInAtMenuStart(const std::filesystem::path& memberFile,
                                             const std::vector<MemberRecord>& members,
                                             std::chrono::milliseconds budget);

// A member's details changed in the menu: their history follows them.
std::optional<std::string> followRenamedMember(const std::filesystem::path& memberFile, int recordNumber,
                                               const MemberRecord& before, const MemberRecord& after);

// "Damaged history moved aside as <name>": a new one was started.
std::string movedAsideText(const std::filesystem::path& aside);

}  // namespace kov::history
