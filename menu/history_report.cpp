#include "menu/history_report.h"

#include <chrono>
#include <cstdlib>

#include "core/local_time.h"
#include "core/member.h"
#include "history/calendar_day.h"
#include "menu/history_export.h"
#include "platform/errors.h"
#include "reports/history_report.h"
#include "reports/paper.h"

namespace kov {
bool historyReportAvailable() {
  return true;
}

HistoryReportResult makeHistoryReport(const HistoryReportRequest& request) {
  HistoryReportResult result;
  result.outcome = HistoryReportResult::Outcome::Failed;
  const reports::PaperChoice paper = reports::choosePaper(std::getenv("KOV_PAPER"));
  if (!paper.problem.empty()) {
    result.problem = paper.problem;
    return result;
  }
  try {
    const MemberRecord record =
        MemberFile(request.folder / "kov.db2", "kov.db2").read(request.member.recordNumber);
    // One reading of the clock names the file and dates the report.
    const std::chrono::year_month_day today = localDate();
    // The report is named as the CSV export of the same day is, as a PDF.
    const std::string stem =
        exportFileStem(request.member.recordNumber, request.member.lastName, history::isoText(today));
    result.fileName = reports::writeHistoryReportInto(request.folder, stem, record, request.oldestFirst,
                                                      paper.paper, today);
    result.outcome = HistoryReportResult::Outcome::Written;
  } catch (const SuiteError& error) {
    result.problem = error.subject().empty() ? error.fullText() : error.subject();
  }
  return result;
}

}  // namespace kov
