#include "platform/terminal/exec_launcher.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/errors.h"
#include "platform/program_lookup.h"

namespace kov::terminal {

void ExecLauncher::replaceWith(const std::string& name) {
  const char* path = std::getenv("PATH");
  const auto program = findProgram(name, ownFolder_, path == nullptr ? "" : path);
  if (!program) throw SuiteError(Failure::ProgramNotStarted, name + ": not found");

  painter_.present();
  session_.handOver();
  const std::string file = program->string();
  char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
  ::execv(file.c_str(), argv);
  // Reached only when execv failed; errno is saved before the calls below can overwrite it.
  const int error = errno;

  session_.takeBack();
  painter_.invalidate();
  painter_.present();
  throw SuiteError(Failure::ProgramNotStarted, name + ": " + std::strerror(error));
}

}  // namespace kov::terminal
