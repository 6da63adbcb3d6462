#pragma once
// What the fuzz targets that run a whole program share: folders in memory,
// the first input byte as the run's settings, and the checks of the data
// folder afterwards.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/headless/headless_machine.h"
#include "tests/fuzz/key_stream.h"

namespace kov::fuzz {

// The headless machine's folders go to /dev/shm when it can take them: a
// program's saves flush to the disk, and the fuzzer runs thousands a second.
void useFoldersInMemory();

// The settings of one run, from one byte.
struct RunSettings {
  explicit RunSettings(std::uint8_t byte);
  std::string scheme;   // "1", "2", "3" or ""
  std::string sound;    // "1" or "0"
  bool printerFailing;  // every print fails
  bool ownData;         // the record's log area comes from the input
  bool fromDriveA;      // the suite runs from drive A, data on B
  bool programDiskIn;   // ... with the menu program on the disk in drive A
};

// The files under `dir` (relative paths) that are not `expected`: what a
// program left behind.
std::set<std::string> strayFiles(const std::filesystem::path& dir, const std::set<std::string>& expected);

// Every printout holds lines, none wider than the 80 columns of the paper.
bool printoutsFitThePaper(const headless::HeadlessMachine& hm);

// One whole program on the headless machine: the keys queued, then start-up
// and `flow` until the program ends or the keys run out.
struct ProgramRun {
  headless::RunResult result;
  ProgramEnd end;
  bool startedMenuOrNothing() const {
    return result.end != headless::RunResult::End::Replaced || result.program == "vorn";
  }
  // Returned only from drive A, by Esc at the program-disk prompt.
  bool returnedOnlyFromDriveA(const RunSettings& settings) const {
    return result.end != headless::RunResult::End::Returned || (settings.fromDriveA && end.status == 0);
  }
};
ProgramRun runProgram(headless::HeadlessMachine& hm, Program program, const std::function<void(Suite&)>& flow,
                      const std::vector<ScriptedKey>& keys);

// The next `n` input bytes, or fewer at its end; moves `input` on.
std::string take(std::span<const std::uint8_t>& input, std::size_t n);

}  // namespace kov::fuzz
