#pragma once
// `vorn --export-pdf N FILE`: the history report of member N of the data
// folder, made without a terminal.
#include <filesystem>
#include <ostream>

#include "history/period.h"
#include "history/units.h"

namespace kov::reports {

// Writes the report of member `memberNumber` of kov.db2 in `dataFolder`, in
// `units`, to `path`, after taking in kov.db2's logs. Returns the exit status: 0 when
// written; 2 with the reason on `err` when the member does not exist, the
// history cannot be read, KOV_PAPER is not a paper, or the file cannot be
// written (nothing is left half written then). The report covers `period`.
int exportPdf(const std::filesystem::path& dataFolder, int memberNumber, const std::filesystem::path& path,
              std::ostream& err, const history::Period& period = {}, const history::DisplayUnits& units = {});

}  // namespace kov::reports
