#pragma once
// The main() of every program: its arguments, the terminal, and the report
// of a stop on stderr once the terminal is back as the shell had it.
#include <functional>

#include "core/suite.h"

namespace kov {

struct ProgramInfo {
  const char* name;     // "vitallog"
  const char* purpose;  // one line for --help
  // How it is started, for --help; the suite's programs share one text.
  const char* howStarted = "A program of the fitness suite; the menu program vorn starts it.";
};

// Runs a program that starts up as the suite's programs do.
int suiteMain(int argc, char** argv, const ProgramInfo& info, Program program,
              const std::function<void(Suite&)>& flow);

// Runs a program on the terminal machine; `run` returns the exit status and
// may fill `message` for stderr. Its arguments may only ask for --help or
// --version.
int terminalMain(int argc, char** argv, const ProgramInfo& info,
                 const std::function<int(Machine&, std::string& message)>& run);

// The same for a program that has read its arguments itself.
int runOnTerminal(const char* name, const std::function<int(Machine&, std::string& message)>& run);

}  // namespace kov
