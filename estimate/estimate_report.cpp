/*
 * Turns the finished estimate into a print job, with the screen saved before the dialog opens and
 * put back after printing ends. The dialog's date and page settings are combined with the member's
 * data from the suite and the scores from the estimate, and the job goes to the printer call. Esc
 * in the dialog skips everything but the restore.
 */
#include "estimate/estimate_report.h"

#include "core/print_setup.h"
#include "estimate/date_dialog.h"
#include "estimate/report_pages.h"

namespace kov::estimate {

namespace {

bool askAndPrint(Estimate& estimate) {
  Suite& suite = estimate.suite;
  const std::optional<DateDialogValues> values = runDateDialog(suite);
  if (!values) return false;
  ReportFacts facts;
  facts.memberType = suite.memberType;
  facts.displayName = suite.displayName;
  // A pointer, not a copy: the state has to stay alive and unchanged until estimateReportJob has
  // built its lines.
  facts.state = &estimate.state;
  facts.gaugeLevel = estimate.gaugeLevel;
  facts.reportDate = reportDate(values->month, values->day, values->year);
  PrintJob job = estimateReportJob(facts, reportMargins(values->topMargin, values->pageLength));
  // The same page length that sized the fill lines must go into the job, or the two would disagree
  // about where a page ends.
  job.pageLength = values->pageLength;
  return printOrReport(suite, job);
}

}  // namespace

bool printEstimateReport(Estimate& estimate) {
  const SavedCells under = estimate.suite.screen().saveAll();
  const bool printed = askAndPrint(estimate);
  // Runs for a cancelled dialog as well as after printing, because askAndPrint returns normally in
  // both cases.
  estimate.suite.screen().restore(under);
  return printed;
}

}  // namespace kov::estimate
