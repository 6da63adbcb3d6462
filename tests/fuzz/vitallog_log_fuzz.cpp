// Any keys into the log program's log editing mode: the member's log area
// is the only part of kov.db2 that may change, and only by a save; what it
// then holds was typed or was there; kov.ovl is the menu's file or a whole
// new one with the saved mark; nothing is left behind.
#include <cstdint>
#include <span>
#include <string>

#include "core/handoff.h"
#include "core/log_entry.h"
#include "core/member.h"
#include "core/program.h"
#include "platform/keys.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/key_stream.h"
#include "tests/fuzz/log_fixture.h"
#include "vitallog/vitallog_flow.h"

namespace {

using kov::MemberRecord;
using kov::headless::RunResult;

constexpr std::size_t kRecordStart = (kov::fuzz::kMemberRecord - 1) * MemberRecord::kSize;
constexpr std::size_t kLogStart = kRecordStart + MemberRecord::kLogAreaOffset;

// Each byte of the stored log is one the editor can type (a digit or a
// blank) or one that the same field held before: editing moves a field's
// own characters, never another field's.
bool onlyTypedOrKept(const std::string& before, const std::string& after) {
  const kov::LogTable old = kov::LogTable::fromLogArea(before);
  const kov::LogTable now = kov::LogTable::fromLogArea(after);
  for (int k = 1; k <= kov::kLogEntryCount; ++k) {
    for (int f = 1; f <= kov::kLogFieldCount; ++f) {
      const std::string was = old.entry(k).field(f);
      for (const char c : now.entry(k).field(f)) {
        if (c != ' ' && (c < '0' || c > '9') && was.find(c) == std::string::npos) return false;
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::span<const std::uint8_t> input(data, size);
  const kov::fuzz::RunSettings settings(input[0]);
  input = input.subspan(1);
  kov::headless::HeadlessMachine hm;
  const kov::fuzz::LogFolder folder(hm, settings, "l", input);
  const auto keys = kov::fuzz::keysFrom(input, kov::fuzz::logFormKeys());
  const kov::fuzz::ProgramRun run = kov::fuzz::runProgram(hm, kov::Program::VitalLog, kov::runVitalLog, keys);
  const RunResult& result = run.result;

  // It ends by starting the menu program, or waiting for a key; from drive
  // A also by Esc at the program-disk prompt.
  FUZZ_CHECK(run.startedMenuOrNothing());
  FUZZ_CHECK(run.returnedOnlyFromDriveA(settings));

  const std::string db2 = folder.read("kov.db2");
  FUZZ_CHECK(db2.size() == folder.db2.size());
  FUZZ_CHECK(db2.substr(0, kLogStart) == folder.db2.substr(0, kLogStart));
  FUZZ_CHECK(db2.substr(kRecordStart + MemberRecord::kSize) ==
             folder.db2.substr(kRecordStart + MemberRecord::kSize));
  FUZZ_CHECK(onlyTypedOrKept(folder.db2.substr(kLogStart, MemberRecord::kLogAreaSize),
                             db2.substr(kLogStart, MemberRecord::kLogAreaSize)));
  if (!kov::fuzz::sends(keys, kov::keys::CtrlS)) FUZZ_CHECK(db2 == folder.db2);

  // kov.ovl is rewritten on the way out after a save, and only then (from
  // drive A before the program-disk prompt, which may still wait for a key).
  const std::string ovl = folder.read("kov.ovl");
  const bool leaving = result.end != RunResult::End::KeysExhausted || settings.fromDriveA;
  if (ovl != folder.ovl) {
    FUZZ_CHECK(leaving);
    kov::HandoffState saved = folder.handoff;
    saved.text3 = "v";
    FUZZ_CHECK(ovl == kov::formatHandoff(saved));
  } else if (result.end != RunResult::End::KeysExhausted) {
    FUZZ_CHECK(db2 == folder.db2);
  }
  FUZZ_CHECK(folder.read("kov.cnf") == folder.cnf);
  FUZZ_CHECK(folder.holdsOnlyTheSuitesFiles());
  return 0;
}
