// The headless machine on a real data folder, for the loops that the crash
// test kills: the keys are scripted, the files are the folder's own.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/headless/headless_machine.h"

namespace kov::test {

struct FolderMachine {
  explicit FolderMachine(const std::string& folder) : disk(DriveMap{folder, std::nullopt, std::nullopt}) {}
  FolderMachine(const FolderMachine&) = delete;
  FolderMachine& operator=(const FolderMachine&) = delete;

  Screen screen;
  headless::VirtualClock clock;
  headless::ScriptedKeyboard keyboard{clock};
  headless::RecordingSpeaker speaker{clock};
  headless::RecordingPrinter printer;
  headless::RecordingLauncher launcher;
  MappedDisk disk;
  Machine machine{screen, keyboard, clock, speaker, printer, launcher, disk};
};

// The loop's CYCLES argument (0, the default, runs until killed), or
// nothing after a usage line when the command line is not FOLDER [CYCLES].
inline std::optional<long> loopCycles(int argc, char** argv, const char* name) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FOLDER [CYCLES]\n", name);
    return std::nullopt;
  }
  return argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
}

}  // namespace kov::test
