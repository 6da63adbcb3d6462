#pragma once
// A program of the suite run to its end, for work that needs what the
// running program does not load (the PDF maker): its standard input is
// /dev/null, its output and errors are kept, and the terminal is not its.
#include <string>
#include <vector>

namespace kov {

struct ProgramRun {
  bool started = false;  // false: it could not be started (`errors` says why)
  int status = -1;       // its exit status; -1 when a signal ended it
  std::string output;
  std::string errors;
};

// `words` are the program's path and its arguments; no shell is involved.
ProgramRun runProgram(const std::vector<std::string>& words);

}  // namespace kov
