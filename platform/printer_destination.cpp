#include "platform/printer_destination.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "platform/cp437.h"
#include "platform/errors.h"

namespace kov {
namespace {

[[noreturn]] void printerFailed(const std::string& why) { throw SuiteError(Failure::PrinterError, why); }

// Writes all of `data`, retrying short writes; false on failure.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void appendToFile(const std::filesystem::path& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) printerFailed(path.string() + ": " + std::strerror(errno));
  const bool written = writeAll(fd, text);
  const int writeErrno = errno;
  if (::close(fd) != 0 && written) printerFailed(path.string() + ": " + std::strerror(errno));
  if (!written) printerFailed(path.string() + ": " + std::strerror(writeErrno));
}

// Runs the command with the printout on its standard input; its own output
// goes nowhere, so it cannot scribble over the suite's screen.
void pipeToCommand(const std::vector<std::string>& command, const std::string& text) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) printerFailed(std::strerror(errno));
  std::vector<char*> argv;
  for (const auto& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    printerFailed(std::strerror(errno));
  }
  if (pid == 0) {
    ::dup2(fds[0], STDIN_FILENO);
    const int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
      ::dup2(devnull, STDOUT_FILENO);
      ::dup2(devnull, STDERR_FILENO);
    }
    ::signal(SIGPIPE, SIG_DFL);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(fds[0]);

  // A command that stops reading must not kill the suite with SIGPIPE.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  const bool written = writeAll(fds[1], text);
  ::close(fds[1]);
  ::sigaction(SIGPIPE, &previous, nullptr);

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) printerFailed(std::strerror(errno));
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) printerFailed(command[0] + ": cannot be started");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) printerFailed(command[0] + " failed");
  if (!written) printerFailed(command[0] + " did not take the printout");
}

}  // namespace

PrinterDestination parsePrinterSetting(std::string_view setting, const std::filesystem::path& defaultFile) {
  PrinterDestination destination;
  if (setting.empty()) {
    destination.file = defaultFile;
  } else if (setting.starts_with("pdf:")) {
    destination.pdfFolder = std::filesystem::path(std::string(setting.substr(4)));
  } else if (setting.front() == '|') {
    std::istringstream words{std::string(setting.substr(1))};
    for (std::string word; words >> word;) destination.command.push_back(word);
    if (destination.command.empty()) destination.file = defaultFile;
  } else {
    destination.file = std::filesystem::path(std::string(setting));
  }
  return destination;
}

std::string renderPrintout(const PrintJob& job) {
  std::string text;
  for (const auto& line : job.lines) {
    text += cp437::toUtf8(line);
    text += "\r\n";
  }
  return text;
}

void DestinationPrinter::print(const PrintJob& job) {
  if (destination_.pdfFolder) {
    if (!pdfPrinter_) printerFailed("PDF printing is not part of this program");
    pdfPrinter_->print(job);
    return;
  }
  const std::string text = renderPrintout(job);
  if (destination_.command.empty()) {
    appendToFile(destination_.file, text);
  } else {
    pipeToCommand(destination_.command, text);
  }
}

}  // namespace kov
