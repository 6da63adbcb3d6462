#pragma once
// The report of a member's history for the doctor: who, the period, charts
// of every sign over time, a summary, and the table of every reading.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/member.h"
#include "history/period.h"
#include "history/reading.h"
#include "history/reading_statistics.h"
#include "history/units.h"
#include "reports/paper.h"

namespace kov::reports {

// The period a report covers (its readings are the period's), and the
// whole history's averages to stand beside the period's: none when the
// period is the whole history.
struct ReportPeriod {
  history::Period period;
  std::optional<history::Averages> wholeHistory;
};

// The member's name as the report writes it: first and last name from the
// record's code-page-437 bytes.
std::string reportName(const MemberRecord& member);

// The report as PDF bytes, each sign in the unit `units` shows. `readings`
// oldest first.
std::string historyReportPdf(const MemberRecord& member, const std::vector<history::Reading>& readings,
                             const Paper& paper, std::chrono::year_month_day madeOn,
                             const ReportPeriod& period = {}, const history::DisplayUnits& units = {});

// Writes the report to `path`, whole or not at all. Throws SuiteError
// naming the file when it cannot be written: DeviceFault, or BadFileFormat
// when what stands there is not a regular file.
void writeHistoryReport(const std::filesystem::path& path, const MemberRecord& member,
                        const std::vector<history::Reading>& readings, const Paper& paper,
                        std::chrono::year_month_day madeOn, const ReportPeriod& period = {},
                        const history::DisplayUnits& units = {});

// Writes the report into `folder` as stem + ".pdf", or stem + "-2.pdf"...
// when that name is taken: never over another file. Returns the file's
// name. Throws SuiteError(DeviceFault) with the reason when it cannot.
std::string writeHistoryReportInto(const std::filesystem::path& folder, const std::string& stem,
                                   const MemberRecord& member, const std::vector<history::Reading>& readings,
                                   const Paper& paper, std::chrono::year_month_day madeOn,
                                   const ReportPeriod& period = {}, const history::DisplayUnits& units = {});

}  // namespace kov::reports
