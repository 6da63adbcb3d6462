#include "estimate/estimate_report.h"

#include "core/print_setup.h"
#include "estimate/date_dialog.h"
#include "estimate/report_pages.h"

namespace kov::estimate {

bool printEstimateReport(Estimate& estimate) {
  Suite& suite = estimate.suite;
  DateDialogValues values;
  if (!runDateDialog(suite, values)) return false;
  ReportFacts facts;
  facts.memberType = suite.memberType;
  facts.displayName = suite.displayName;
  facts.state = &estimate.state;
  facts.gaugeLevel = estimate.gaugeLevel;
  facts.reportDate = reportDate(values.month, values.day, values.year);
  PrintJob job = estimateReportJob(facts, reportMargins(values.topMargin, values.pageLength));
  job.pageLength = values.pageLength;
  return printOrReport(suite, job);
}

}  // namespace kov::estimate
