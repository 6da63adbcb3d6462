// Any keys into the estimate, for a member or for a guest of any name: it
// reads and never writes a data file, prints pages of 80 columns at most,
// and leaves for the menu program.
#include <cstdint>
#include <span>
#include <string>

#include "core/handoff.h"
#include "core/program.h"
#include "estimate/estimate_flow.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/key_stream.h"
#include "tests/fuzz/log_fixture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::span<const std::uint8_t> input(data, size);
  const kov::fuzz::RunSettings settings(input[0]);
  input = input.subspan(1);
  kov::headless::HeadlessMachine hm;
  const kov::fuzz::LogFolder folder = kov::fuzz::estimateFolder(hm, settings, input);
  const kov::fuzz::ProgramRun run =
      kov::fuzz::runProgram(hm, kov::Program::Estimate, kov::estimate::runEstimateProgram,
                            kov::fuzz::keysFrom(input, kov::fuzz::estimateKeys()));
  FUZZ_CHECK(run.startedMenuOrNothing());
  FUZZ_CHECK(run.returnedOnlyFromDriveA(settings));
  FUZZ_CHECK(kov::fuzz::printoutsFitThePaper(hm));
  FUZZ_CHECK(folder.read("kov.db2") == folder.db2);
  FUZZ_CHECK(folder.read("kov.ovl") == folder.ovl);
  FUZZ_CHECK(folder.read("kov.cnf") == folder.cnf);
  FUZZ_CHECK(folder.holdsOnlyTheSuitesFiles());
  return 0;
}
