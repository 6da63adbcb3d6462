// Any keys into the log program's entry selection: it only reads kov.db2;
// kov.ovl changes only on the way to the analysis, then with the number of
// a complete entry in item 6 and nothing else changed.
#include <cstdint>
#include <span>
#include <string>

#include "core/handoff.h"
#include "core/log_entry.h"
#include "core/member.h"
#include "core/program.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/key_stream.h"
#include "tests/fuzz/log_fixture.h"
#include "vitallog/vitallog_flow.h"

using kov::headless::RunResult;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no settings byte to read.
  if (size == 0) return 0;
  std::span<const std::uint8_t> input(data, size);
  const kov::fuzz::RunSettings settings(input[0]);
  input = input.subspan(1);
  kov::headless::HeadlessMachine hm;
  const kov::fuzz::LogFolder folder(hm, settings, "p", input);
  const kov::fuzz::ProgramRun run = kov::fuzz::runProgram(
      hm, kov::Program::VitalLog, kov::runVitalLog, kov::fuzz::keysFrom(input, kov::fuzz::logFormKeys()));
  const RunResult& result = run.result;
  FUZZ_CHECK(run.returnedOnlyFromDriveA(settings));

  // Compared on every path, since choosing an entry must not write to the members' file.
  FUZZ_CHECK(folder.read("kov.db2") == folder.db2);
  FUZZ_CHECK(folder.read("kov.cnf") == folder.cnf);
  const std::string ovl = folder.read("kov.ovl");
  // Only the start of the analysis may come with a changed kov.ovl, so this ending is checked
  // apart from the others.
  if (result.end == RunResult::End::Replaced && result.program == "vor6ovl") {
    const kov::HandoffState handed = kov::parseHandoff(ovl);
    FUZZ_CHECK(handed.entryNumber >= 1 && handed.entryNumber <= kov::kLogEntryCount);
    // Records count from 1, so record 1 starts at byte 0. The bytes come from the folder as it was
    // before the run.
    const kov::MemberRecord record = kov::MemberRecord::fromBytes(
        std::string_view(folder.db2).substr((kov::fuzz::kMemberRecord - 1) * kov::MemberRecord::kSize));
    FUZZ_CHECK(kov::isCompleteEntry(kov::LogTable::fromLogArea(record.logArea()).entry(handed.entryNumber)));
    // The expected file is the original hand-off with just the entry number taken over. Comparing
    // the formatted text whole then catches a change in any other item.
    kov::HandoffState expected = folder.handoff;
    expected.entryNumber = handed.entryNumber;
    FUZZ_CHECK(ovl == kov::formatHandoff(expected));
  } else {
    // On every other ending the menu is the only program that may be started, and kov.ovl must be
    // byte for byte the one laid down.
    FUZZ_CHECK(run.startedMenuOrNothing());
    FUZZ_CHECK(ovl == folder.ovl);
  }
  FUZZ_CHECK(folder.holdsOnlyTheSuitesFiles());
  return 0;
}
