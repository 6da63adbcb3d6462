#include "core/main/terminal_main.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "core/command_options.h"
#include "core/program.h"
#include "platform/errors.h"
#include "platform/terminal/terminal_machine.h"

namespace kov {
namespace {

// --help and --version answer at once; anything else is a usage error.
std::optional<int> handleArguments(int argc, char** argv, const ProgramInfo& info) {
  if (argc <= 1) return std::nullopt;
  const std::string arg = argv[1];
  // An option counts only when it stands alone; "--help x" gives None here and ends in the "takes
  // nothing beside it" message.
  const StandardOption option = argc == 2 ? standardOption(arg) : StandardOption::None;
  if (option == StandardOption::Help) {
    std::printf(
        "Usage: %s\n       %s --help | --version\n%s\n\n%s\n"
        "It works on the data files kov.ovl, kov.db2 and kov.cnf in the current directory.\n"
        "Settings: KOV_PRINTER, KOV_PAPER, KOV_DRIVE_A, KOV_DRIVE_B, "
        "KOV_TIME_SCALE, KOV_AUDIO (see vorn(1)).\n",
        info.name, info.name, info.purpose, info.howStarted);
    return 0;
  }
  if (option == StandardOption::Version) {
    std::printf("%s\n", versionLine(info.name).c_str());
    return 0;
  }
  if (argc == 2 || standardOption(arg) == StandardOption::None)
    std::fprintf(stderr, "%s: unknown argument '%s'\n", info.name, arg.c_str());
  else
    std::fprintf(stderr, "%s: %s takes nothing beside it\n", info.name, arg.c_str());
  std::fprintf(stderr, "Usage: %s [--help | --version]\n", info.name);
  return 2;
}

}  // namespace

int runOnTerminal(const char* name, const std::function<int(Machine&, std::string& message)>& run) {
  std::string message;
  int status = 0;
  try {
    terminal::TerminalMachine terminal(name);
    try {
      status = run(terminal.machine(), message);
    } catch (const SuiteError& error) {
      // A failure outside start-up that nothing else caught still stops the
      // program the way start-up does.
      message = error.fullText();
      showStopMessage(terminal.machine().screen, message);
      status = 2;
    }
    terminal.present();
    terminal.restore();
  } catch (const std::exception& error) {
    // The terminal's own failures already name the program.
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
  if (!message.empty()) std::fprintf(stderr, "%s: %s\n", name, message.c_str());
  return status;
}

int terminalMain(int argc, char** argv, const ProgramInfo& info,
                 const std::function<int(Machine&, std::string& message)>& run) {
  // Any value, even 0, ends the program before a terminal is made.
  if (const auto status = handleArguments(argc, argv, info)) return *status;
  return runOnTerminal(info.name, run);
}

int suiteMain(int argc, char** argv, const ProgramInfo& info, Program program,
              const std::function<void(Suite&)>& flow) {
  return terminalMain(argc, argv, info, [&](Machine& machine, std::string& message) {
    const ProgramEnd end = runSuiteProgram(machine, program, flow);
    // This refers to the string in runOnTerminal, which prints it if it is not empty.
    message = end.message;
    return end.status;
  });
}

}  // namespace kov
