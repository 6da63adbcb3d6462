#include "reports/pdf_export.h"

#include <cstdlib>
#include <iostream>

#include "core/local_time.h"
#include "reports/export_file.h"
#include "reports/history_report.h"
#include "reports/member_history.h"
#include "reports/paper.h"

namespace kov::reports {

int exportPdf(const std::filesystem::path& dataFolder, int memberNumber, const std::filesystem::path& path,
              std::ostream& err, const history::Period& period, const history::DisplayUnits& units) {
  const PaperChoice paper = choosePaper(std::getenv("KOV_PAPER"));
  if (!paper.problem.empty()) {
    err << "vorn: " << paper.problem << "\n";
    return 2;
  }
  const auto member = readMemberHistory(dataFolder, memberNumber, err, period);
  if (!member) return 2;
  const std::string pdf = historyReportPdf(member->record, member->readings, paper.paper, localDate(),
                                           {period, member->wholeHistory}, units);
  if (const auto failure = writeExport(path, pdf, std::cout)) {
    err << "vorn: the report is not written: " << *failure << "\n";
    return 2;
  }
  return 0;
}

}  // namespace kov::reports
