#include "menu/history_report.h"

#include "history/unit_settings.h"
#include "menu/history_export.h"
#include "platform/program_lookup.h"
#include "platform/program_run.h"

namespace kov {

bool historyReportAvailable() {
  return findPdfMaker().has_value();
}

HistoryReportResult makeHistoryReport(const HistoryReportRequest& request) {
  const auto maker = findPdfMaker();
  if (!maker) return {};
  // The report is named as the CSV export of the same day is, as a PDF.
  const std::string stem =
      exportFileStem(request.member.recordNumber, request.member.lastName, todayIsoDate());
  // The PDF maker is a program of its own, so that the menu's start loads
  // nothing of what drawing PDF needs.
  const ProgramRun run = runProgram({maker->string(), "report", request.folder.string(),
                                     std::to_string(request.member.recordNumber), stem,
                                     request.period.argument(), history::unitsArgument(request.units)});
  HistoryReportResult result;
  result.outcome = HistoryReportResult::Outcome::Failed;
  if (!run.started) {
    result.problem = maker->filename().string() + ": " + run.errors;
  } else if (run.status == 0 && !run.output.empty()) {
    result.outcome = HistoryReportResult::Outcome::Written;
    result.fileName = run.output.substr(0, run.output.find('\n'));
  } else {
    const std::string reason = run.errors.substr(0, run.errors.find('\n'));
    result.problem = reason.empty() ? maker->filename().string() + " failed" : reason;
  }
  return result;
}

}  // namespace kov
