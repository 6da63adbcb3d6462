// kov-keyecho: checks that the terminal delivers every key the suite needs.
#include <exception>
#include <iostream>

#include "core/command_options.h"
#include "platform/terminal/terminal_machine.h"
#include "tools/keyecho/key_echo.h"

namespace {

constexpr const char* kUsage =
    "usage: kov-keyecho [-h | --help | -V | --version]\n"
    "Shows each key as the bytes the fitness suite receives from it.\n"
    "Esc twice or q quits; F10 starts the program anew through the suite's\n"
    "program hand-over.\n";

}  // namespace

// Takes at most one argument. The exit status is 2 for wrong usage, 1 when the terminal or the run
// fails, and 0 after help, the version or a normal quit.
int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << kUsage;
    return 2;
  }
  if (argc == 2) {
    switch (kov::standardOption(argv[1])) {
      case kov::StandardOption::Help:
        std::cout << kUsage;
        return 0;
      case kov::StandardOption::Version:
        std::cout << kov::versionLine("kov-keyecho") << "\n";
        return 0;
      case kov::StandardOption::None:
        break;
    }
    std::cerr << "kov-keyecho: unknown argument '" << argv[1] << "'\n" << kUsage;
    return 2;
  }
  try {
    // The terminal is local to the try block, so its destructor has run before the handler below
    // writes its message.
    kov::terminal::TerminalMachine terminal("kov-keyecho");
    return kov::tools::runKeyEcho(terminal.machine());
  } catch (const std::exception& error) {
    // The terminal is restored by now, so this reaches the shell's screen.
    const std::string what = error.what();
    // rfind with position 0 matches only at the start, so the program name is added just when the
    // message does not already begin with it.
    std::cerr << (what.rfind("kov-keyecho:", 0) == 0 ? what : "kov-keyecho: " + what) << "\n";
    return 1;
  }
}
