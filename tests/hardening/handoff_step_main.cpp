// kov-handoff-step ROLE FOLDER MEMBER: one step of a hand-over between a
// menu and its program in the data folder FOLDER, each step a process that
// the step before started by exec, as the suite's programs start each
// other (so the hand-off lock crosses exec as it does for them):
//
//   menu     hands member MEMBER over to the analysis program
//   program  the analysis program: reads the hand-off, goes back to the menu
//   back     the menu back from it: reads the hand-off its program left
//
// Exit status 0 when every step read member MEMBER's hand-off, 3 when one
// read another's, 1 when a step could not go on.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "analysis/analysis_flow.h"
#include "core/program.h"
#include "core/return_to_menu.h"
#include "menu/menu_return.h"
#include "menu/menu_state.h"
#include "menu/program_start.h"
#include "tests/hardening/folder_machine.h"
#include "tests/support/suite_files.h"

namespace {

using namespace kov;

constexpr int kWrongHandoff = 3;
constexpr int kFailed = 1;

// Starts the next step in place of this process, whatever program the
// suite asked for.
class StepLauncher : public Launcher {
 public:
  StepLauncher(std::string next, std::string folder, std::string member)
      : next_(std::move(next)), folder_(std::move(folder)), member_(std::move(member)) {}
  [[noreturn]] void replaceWith(const std::string&) override {
    std::fflush(nullptr);
    char* const argv[] = {const_cast<char*>("kov-handoff-step"), next_.data(), folder_.data(), member_.data(),
                          nullptr};
    ::execv("/proc/self/exe", argv);
    std::perror("kov-handoff-step: exec");
    std::_Exit(kFailed);
  }

 private:
  std::string next_;
  std::string folder_;
  std::string member_;
};

// The folder machine with the launcher of the next step.
struct StepMachine {
  StepMachine(const std::string& folder, const std::string& next, const std::string& member)
      : files(folder), launcher(next, folder, member) {}
  test::FolderMachine files;
  StepLauncher launcher;
  Machine machine{files.screen,  files.keyboard, files.clock, files.speaker,
                  files.printer, launcher,       files.disk};
};

int menu(const std::string& folder, const std::string& member) {
  StepMachine step(folder, "program", member);
  MenuState state(step.machine);
  startFromMenu(state, "vor6ovl", test::handoffFor("p", static_cast<std::int16_t>(std::stoi(member)), 1));
  return kFailed;  // the program was not started
}

int program(const std::string& folder, const std::string& member) {
  StepMachine step(folder, "back", member);
  int read = 0;
  runSuiteProgram(step.machine, Program::Analysis, [&](Suite& suite) {
    read = suite.handoff.recordNumber;
    if (read == std::stoi(member)) returnToMenu(suite);
  });
  return read == std::stoi(member) ? kFailed : kWrongHandoff;  // kFailed: the way back did not go
}

int back(const std::string& folder, const std::string& member) {
  StepMachine step(folder, "none", member);
  const auto handoff = readReturnedHandoff(Suite(step.machine, Program::Menu));
  return handoff && handoff->recordNumber == std::stoi(member) ? 0 : kWrongHandoff;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: kov-handoff-step menu|program|back FOLDER MEMBER\n");
    return kFailed;
  }
  const std::string role = argv[1];
  if (role == "menu") return menu(argv[2], argv[3]);
  if (role == "program") return program(argv[2], argv[3]);
  if (role == "back") return back(argv[2], argv[3]);
  return kFailed;
}
