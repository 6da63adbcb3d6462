#include "reports/pdf_export.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/errors.h"
#include "reports/history_report.h"
#include "reports/member_history.h"
#include "reports/paper.h"

namespace kov::reports {
namespace {

std::chrono::year_month_day today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return std::chrono::year{local.tm_year + 1900} /
         std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
         std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

}  // namespace

int exportPdf(const std::filesystem::path& dataFolder, int memberNumber, const std::filesystem::path& path,
              std::ostream& err) {
  const PaperChoice paper = choosePaper(std::getenv("KOV_PAPER"));
  if (!paper.problem.empty()) {
    err << "vorn: " << paper.problem << "\n";
    return 2;
  }
  const auto member = readMemberHistory(dataFolder, memberNumber, err);
  if (!member) return 2;
  try {
    writeHistoryReport(path, member->record, member->readings, paper.paper, today());
  } catch (const SuiteError& error) {
    err << "vorn: the report is not written: " << error.subject() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace kov::reports
