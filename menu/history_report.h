#pragma once
// The PDF report of a member's history, started with R on the History
// screen: written into the data folder as history-<record>-<last name>-
// <date>.pdf ("-2", "-3"... when that is taken), its name shown on row 22.
#include <filesystem>
#include <string>
#include <vector>

#include "history/history_store.h"
#include "history/units.h"

namespace kov {

// The member's readings are the history's: the PDF maker reads them there.
struct HistoryReportRequest {
  std::filesystem::path folder;  // the data folder, where the report goes
  history::MemberIdentity member;
  history::Period period;       // what the report covers
  history::DisplayUnits units;  // what the report shows each sign in
};

struct HistoryReportResult {
  enum class Outcome { NotAvailable, Written, Failed };
  Outcome outcome = Outcome::NotAvailable;
  std::string fileName;  // written, in the folder
  std::string problem;   // why not, in plain words
};

// Whether the PDF maker lies beside the menu; without it there is no R.
bool historyReportAvailable();
HistoryReportResult makeHistoryReport(const HistoryReportRequest& request);

}  // namespace kov
