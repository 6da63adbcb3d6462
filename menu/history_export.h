#pragma once
// The export of a member's history to a CSV file in the data folder, under
// a name of its own that never replaces a file already there.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "history/reading.h"

namespace kov {

// "history-<record>-<last name>-<date>.csv"; from the second on "-2", "-3"...
// before ".csv". The last name keeps its letters and digits, any other run
// of characters becomes one "-".
std::string exportFileName(int recordNumber, std::string_view lastName, std::string_view isoDate, int copy);

// Today as YYYY-MM-DD, by the local clock.
std::string todayIsoDate();

struct ExportResult {
  enum class Outcome { Written, Failed };
  Outcome outcome = Outcome::Failed;
  std::string fileName;  // what was written, in the folder
  std::string problem;   // why not, in plain words
};

// Writes `oldestFirst` as CSV into a new file of `folder`; a file cut short
// by a failure is removed again.
ExportResult exportHistory(const std::filesystem::path& folder, int recordNumber, std::string_view lastName,
                           std::string_view isoDate, const std::vector<history::Reading>& oldestFirst);

}  // namespace kov
