#pragma once
// The export of a member's history to a CSV file in the data folder, under
// a name of its own that never replaces a file already there.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "history/history_store.h"
#include "history/units.h"

namespace kov {

// "history-<record>-<last name>-<date>": the name of the day's exports
// before their "-2", "-3"... and extension (".csv", ".pdf"). The last name
// keeps its letters and digits, any other run of characters becomes one "-".
std::string exportFileStem(int recordNumber, std::string_view lastName, std::string_view isoDate);

// Today as YYYY-MM-DD, by the local clock.
std::string todayIsoDate();

struct ExportResult {
  enum class Outcome { Written, Failed };
  Outcome outcome = Outcome::Failed;
  std::string fileName;  // what was written, in the folder
  std::string problem;   // why not, in plain words
  std::size_t readings = 0;
};

// Writes the member's readings (those of `period`), oldest first, as CSV in
// `units` into a new file of `folder`, whole or not at all; they are read as
// the lines are made.
// Throws HistoryError when the failure may mean damage, for the caller to
// have the file checked.
ExportResult exportHistory(const std::filesystem::path& folder, int recordNumber, std::string_view lastName,
                           std::string_view isoDate, const history::HistoryStore& store,
                           const history::MemberIdentity& member, const history::Period& period = {},
                           const history::DisplayUnits& units = {});

}  // namespace kov
