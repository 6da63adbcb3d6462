#include "core/main/terminal_main.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "core/program.h"
#include "platform/errors.h"
#include "platform/terminal/terminal_machine.h"
#include "reports/pdf_printer.h"

#ifndef KOV_VERSION
#define KOV_VERSION "0.0.0"
#endif

namespace kov {
namespace {

// --help and --version answer at once; anything else is a usage error.
std::optional<int> handleArguments(int argc, char** argv, const ProgramInfo& info) {
  if (argc <= 1) return std::nullopt;
  const std::string arg = argv[1];
  if (argc == 2 && arg == "--help") {
    std::printf(
        "Usage: %s\n%s\n\n%s\n"
        "It works on the data files kov.ovl, kov.db2 and kov.cnf in the current directory.\n"
        "Settings: KOV_PRINTER, KOV_PAPER, KOV_DRIVE_A, KOV_DRIVE_B, KOV_TIME_SCALE, KOV_AUDIO (see README).\n",
        info.name, info.purpose, info.howStarted);
    return 0;
  }
  if (argc == 2 && arg == "--version") {
    std::printf("%s (fitness suite) %s\n", info.name, KOV_VERSION);
    return 0;
  }
  std::fprintf(stderr, "%s: unknown argument '%s'\nUsage: %s [--help | --version]\n", info.name, arg.c_str(),
               info.name);
  return 2;
}

}  // namespace

int terminalMain(int argc, char** argv, const ProgramInfo& info,
                 const std::function<int(Machine&, std::string& message)>& run) {
  if (const auto status = handleArguments(argc, argv, info)) return *status;
  std::string message;
  int status = 0;
  try {
    terminal::TerminalMachine terminal(info.name, reports::pdfPrinterFor);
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
  if (!message.empty()) std::fprintf(stderr, "%s: %s\n", info.name, message.c_str());
  return status;
}

int suiteMain(int argc, char** argv, const ProgramInfo& info, Program program,
              const std::function<void(Suite&)>& flow) {
  return terminalMain(argc, argv, info, [&](Machine& machine, std::string& message) {
    const ProgramEnd end = runSuiteProgram(machine, program, flow);
    message = end.message;
    return end.status;
  });
}

}  // namespace kov
