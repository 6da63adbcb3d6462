/*
 * Turns the selected log entry and the member record into a fresh AnalysisRun. The entry's text is
 * kept beside the converted numbers because the report prints the date from it.
 */
#include "analysis/analysis_run.h"
#include "analysis/log_field_value.h"

namespace kov::analysis {

AnalysisRun fetchEntry(const Suite& suite) {
  AnalysisRun run;
  // runAnalysisProgram has already checked that the number is from 1 to 9.
  run.entry = LogTable::fromLogArea(suite.record.logArea()).entry(suite.selectedEntry);
  AnalysisRecord& record = run.record;
  record.entryNumber = suite.selectedEntry;
  // A field without digits reads as 0, so a blank pulse stays under its limit and earns no points.
  record.age = logFieldValue(run.entry.field(log_field::kAge));
  record[Sign::Weight].value = logFieldValue(run.entry.field(log_field::kWeight));
  record[Sign::Pulse].value = logFieldValue(run.entry.field(log_field::kPulse));
  record[Sign::Systolic].value = logFieldValue(run.entry.field(log_field::kSystolic));
  record[Sign::Diastolic].value = logFieldValue(run.entry.field(log_field::kDiastolic));
  record[Sign::Cholesterol].value = logFieldValue(run.entry.field(log_field::kCholesterol));
  record[Sign::Triglyceride].value = logFieldValue(run.entry.field(log_field::kTriglyceride));
  record.sexLetter = suite.record.sexLetter();
  record.heightFeet = suite.record.heightFeet();
  record.heightInches = suite.record.heightInches();
  return run;
}

}  // namespace kov::analysis
