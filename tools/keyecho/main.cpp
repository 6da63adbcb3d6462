// kov-keyecho: checks that the terminal delivers every key the suite needs.
#include <cstring>
#include <exception>
#include <iostream>

#include "platform/terminal/terminal_machine.h"
#include "tools/keyecho/key_echo.h"

namespace {

constexpr const char* kUsage =
    "usage: kov-keyecho [--help | --version]\n"
    "Shows each key as the bytes the fitness suite receives from it.\n"
    "Esc twice or q quits; F10 starts the program anew through the suite's\n"
    "program hand-over.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << kUsage;
    return 2;
  }
  if (argc == 2) {
    if (std::strcmp(argv[1], "--help") == 0) {
      std::cout << kUsage;
      return 0;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
      std::cout << "kov-keyecho " << KOV_VERSION << "\n";
      return 0;
    }
    std::cerr << "kov-keyecho: unknown argument '" << argv[1] << "'\n" << kUsage;
    return 2;
  }
  try {
    kov::terminal::TerminalMachine terminal("kov-keyecho");
    return kov::tools::runKeyEcho(terminal.machine());
  } catch (const std::exception& error) {
    // The terminal is restored by now, so this reaches the shell's screen.
    const std::string what = error.what();
    std::cerr << (what.rfind("kov-keyecho:", 0) == 0 ? what : "kov-keyecho: " + what) << "\n";
    return 1;
  }
}
