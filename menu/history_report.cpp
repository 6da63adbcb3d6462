#include "menu/history_report.h"

#include <chrono>
#include <cstdlib>

#include "core/member.h"
#include "menu/history_export.h"
#include "platform/errors.h"
#include "reports/chart_axes.h"
#include "reports/history_report.h"
#include "reports/paper.h"

namespace kov {
namespace {

std::chrono::year_month_day dateOf(const std::string& isoDate) {
  return std::chrono::year_month_day{
      std::chrono::sys_days{std::chrono::days{reports::dayNumber(isoDate).value_or(0)}}};
}

}  // namespace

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
    const std::string today = todayIsoDate();
    // The report is named as the CSV export of the same day is, as a PDF.
    const std::string stem = exportFileStem(request.member.recordNumber, request.member.lastName, today);
    result.fileName = reports::writeHistoryReportInto(request.folder, stem, record, request.oldestFirst,
                                                      paper.paper, dateOf(today));
    result.outcome = HistoryReportResult::Outcome::Written;
  } catch (const SuiteError& error) {
    result.problem = error.subject().empty() ? error.fullText() : error.subject();
  }
  return result;
}

}  // namespace kov
