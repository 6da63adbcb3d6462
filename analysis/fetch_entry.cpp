#include "analysis/analysis_run.h"

namespace kov::analysis {

AnalysisRun fetchEntry(const Suite& suite) {
  AnalysisRun run;
  run.entry = LogEntry::fromRecord(suite.record, suite.selectedEntry);
  AnalysisRecord& record = run.record;
  record.entryNumber = suite.selectedEntry;
  record.age = fieldValue(run.entry.age());
  record[Sign::Weight].value = fieldValue(run.entry.weight());
  record[Sign::Pulse].value = fieldValue(run.entry.pulse());
  record[Sign::Systolic].value = fieldValue(run.entry.systolic());
  record[Sign::Diastolic].value = fieldValue(run.entry.diastolic());
  record[Sign::Cholesterol].value = fieldValue(run.entry.cholesterol());
  record[Sign::Triglyceride].value = fieldValue(run.entry.triglyceride());
  record.sexLetter = suite.record.sexLetter();
  record.heightFeet = suite.record.heightFeet();
  record.heightInches = suite.record.heightInches();
  return run;
}

}  // namespace kov::analysis
