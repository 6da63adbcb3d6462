#include "menu/history_report.h"

namespace kov {

// No report is built in yet.
bool historyReportAvailable() { return false; }

HistoryReportResult makeHistoryReport(const HistoryReportRequest&) { return {}; }

}  // namespace kov
