#pragma once
// `vorn --export-pdf N FILE`: the history report of member N of the data
// folder, made without a terminal.
#include <filesystem>
#include <ostream>
#include <vector>

#include "core/member.h"
#include "history/reading.h"

namespace kov::reports {

// Writes the report of member `memberNumber` of kov.db2 in `dataFolder` to
// `path`. Returns the exit status: 0 when written; 2 with the reason on
// `err` when the member does not exist, KOV_PAPER is not a paper, or the file
// cannot be written (nothing is left half written then).
int exportPdf(const std::filesystem::path& dataFolder, int memberNumber, const std::filesystem::path& path,
              std::ostream& err);

// The member's readings to report, oldest first: the one call that takes in
// kov.db2's logs and reads the member's history.
std::vector<history::Reading> memberReadings(const std::filesystem::path& dataFolder, int memberNumber,
                                             const MemberRecord& member);

}  // namespace kov::reports
