/*
 * Turns the first input byte into run settings, hands out later bytes from the front of the input,
 * and runs a suite program against scripted keys. After a run, two checks look at what the program
 * left in its folder and on its printer. The keys are queued before the run starts, so the program
 * finds them waiting.
 */
#include "tests/fuzz/program_fuzz.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>

namespace kov::fuzz {

namespace fs = std::filesystem;

void useFoldersInMemory() {
  if (::access("/dev/shm", W_OK | X_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
}

namespace {

const char* schemeOf(std::uint8_t byte) {
  static constexpr const char* kSchemes[] = {"1", "2", "3", ""};
  return kSchemes[byte & 3];
}

}  // namespace

// Byte 0xE3 gives scheme "", sound "1", drive A and no program disk. Drive A needs both of its
// bits, so a quarter of the byte values choose it.
RunSettings::RunSettings(std::uint8_t byte)
    : scheme(schemeOf(byte)),
      sound((byte & 4) != 0 ? "0" : "1"),
      printerFailing((byte & 8) != 0),
      ownData((byte & 16) != 0),
      fromDriveA((byte & 0x60) == 0x60),
      programDiskIn((byte & 0x80) == 0) {}

std::set<std::string> strayFiles(const fs::path& dir, const std::set<std::string>& expected) {
  std::set<std::string> stray;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_directory()) continue;
    const std::string name = fs::relative(entry.path(), dir).string();
    if (!expected.contains(name)) stray.insert(name);
  }
  return stray;
}

std::string take(std::span<const std::uint8_t>& input, std::size_t n) {
  // Clamping comes first because subspan past the end is undefined.
  n = std::min(n, input.size());
  std::string bytes(reinterpret_cast<const char*>(input.data()), n);
  input = input.subspan(n);
  return bytes;
}

ProgramRun runProgram(headless::HeadlessMachine& hm, Program program, const std::function<void(Suite&)>& flow,
                      const std::vector<ScriptedKey>& keys) {
  queueKeys(hm, keys);
  ProgramRun run;
  run.result = hm.run([&](Machine& m) {
    // Assigned only if the flow returns; otherwise run.end keeps its initial value.
    run.end = runSuiteProgram(m, program, flow);
    return run.end.status;
  });
  return run;
}

bool printoutsFitThePaper(const headless::HeadlessMachine& hm) {
  for (const auto& job : hm.printer.jobs) {
    // A job without lines fails, but a run with no jobs passes.
    if (job.lines.empty()) return false;
    for (const auto& line : job.lines) {
      if (line.size() > 80) return false;
    }
  }
  return true;
}

}  // namespace kov::fuzz
