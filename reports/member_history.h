#pragma once
// A member of kov.db2 with their history, for the commands that give it out
// (CSV, PDF): the logs of kov.db2 are taken in first, so readings saved by an
// older copy of the suite, or before the history existed, are there too.
#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "core/member.h"
#include "history/history_store.h"
#include "history/period.h"
#include "history/reading.h"
#include "history/reading_statistics.h"

namespace kov::reports {

struct MemberHistory {
  MemberRecord record;
  std::vector<history::Reading> readings;  // oldest first, of the period asked
  // The whole history's averages, when the period is not the whole.
  std::optional<history::Averages> wholeHistory;
};

// The member with their history open, the logs taken in, for an export
// that reads the readings as it writes them.
struct OpenMemberHistory {
  MemberRecord record;
  history::MemberIdentity identity;
  history::HistoryStore store;
};

// Nothing, with the reason on `err` ("vorn: ..."), as readMemberHistory.
std::optional<OpenMemberHistory> openMemberHistory(const std::filesystem::path& dataFolder, int memberNumber,
                                                   std::ostream& err);

// Tells `error` on `err` ("vorn: ..."). One that may mean damage is
// followed by a check of the history, which moves a damaged one aside (and
// says where), so the next export starts anew from kov.db2.
void tellHistoryFailure(const std::filesystem::path& dataFolder, const history::HistoryError& error,
                        std::ostream& err);

// Nothing, with the reason on `err` ("vorn: ..."), when kov.db2 cannot be
// read, holds no member of that number, or the history cannot be used.
std::optional<MemberHistory> readMemberHistory(const std::filesystem::path& dataFolder, int memberNumber,
                                               std::ostream& err, const history::Period& period = {});

// The member's readings of `period` and, for a period that is not the
// whole history, the whole history's averages, read one by one. Throws
// HistoryError.
MemberHistory readingsWithin(const history::HistoryStore& store, const MemberRecord& record,
                             const history::MemberIdentity& member, const history::Period& period);

}  // namespace kov::reports
