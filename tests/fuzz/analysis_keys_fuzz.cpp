// Any keys into the analysis, on any log entry and any height and sex in
// the record: it reads and never writes a data file, prints whole pages of
// 80 columns at most, and leaves for the menu program or stops with the
// reason when the hand-off names no entry of the log.
#include <cstdint>
#include <span>
#include <string>

#include "analysis/analysis_flow.h"
#include "core/handoff.h"
#include "core/member.h"
#include "core/program.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/key_stream.h"
#include "tests/fuzz/log_fixture.h"

using kov::headless::RunResult;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::span<const std::uint8_t> input(data, size);
  const kov::fuzz::RunSettings settings(input[0]);
  input = input.subspan(1);
  kov::headless::HeadlessMachine hm;
  const kov::fuzz::LogFolder folder = kov::fuzz::analysisFolder(hm, settings, input);
  const int entry = folder.handoff.entryNumber;
  const kov::fuzz::ProgramRun run =
      kov::fuzz::runProgram(hm, kov::Program::Analysis, kov::analysis::runAnalysisProgram,
                            kov::fuzz::keysFrom(input, kov::fuzz::resultKeys()));
  FUZZ_CHECK(run.startedMenuOrNothing());
  if (run.result.end == RunResult::End::Returned) {
    const bool noSuchEntry = entry < 1 || entry > 9;
    FUZZ_CHECK(noSuchEntry ? run.end.status == 2 : (settings.fromDriveA && run.end.status == 0));
  }
  FUZZ_CHECK(kov::fuzz::printoutsFitThePaper(hm));
  FUZZ_CHECK(folder.read("kov.db2") == folder.db2);
  FUZZ_CHECK(folder.read("kov.ovl") == folder.ovl);
  FUZZ_CHECK(folder.read("kov.cnf") == folder.cnf);
  FUZZ_CHECK(folder.holdsOnlyTheSuitesFiles());
  return 0;
}
