#include "platform/printer_destination.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>

#include "platform/cp437.h"
#include "platform/errors.h"

namespace kov {
namespace {

using SteadyClock = std::chrono::steady_clock;

[[noreturn]] void printerFailed(const std::string& why) {
  throw SuiteError(Failure::PrinterError, why);
}

enum class Waited { Ready, TimedOut, GaveUp };

// The time a printer is given to take a printout, with the keyboard
// watched meanwhile: the program sleeps in poll() on the printer and the
// keys, and Esc gives up at once.
class Patience {
 public:
  Patience(const KeyWatch& keys, double seconds)
      : keys_(keys),
        seconds_(seconds),
        deadline_(SteadyClock::now() +
                  std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds))) {
  }

  // Until `fd` is ready for `events` (or, with `fd` -1, until `sliceMs`
  // have passed), the time is up, or Esc comes.
  Waited waitFor(int fd, short events, int sliceMs = -1) {
    for (;;) {
      const auto now = SteadyClock::now();
      if (now >= deadline_) return Waited::TimedOut;
      const bool watchKeys = keys_.fd >= 0 && keys_.escPressed && now >= keysQuietUntil_;
      pollfd fds[2] = {{fd, events, 0}, {watchKeys ? keys_.fd : -1, POLLIN, 0}};
      const int n = ::poll(fds, 2, timeoutMs(now, sliceMs, watchKeys));
      if (n < 0 && errno != EINTR) return Waited::Ready;  // the write or wait that follows tells
      if (n > 0 && fds[1].revents != 0 && escAmongKeys()) return Waited::GaveUp;
      if (n > 0 && fds[0].revents != 0) return Waited::Ready;
      if (n == 0 && sliceMs >= 0 && fd < 0) return Waited::Ready;
    }
  }

  // "in 30 seconds"
  std::string limitText() const {
    std::ostringstream text;
    text << "in " << seconds_ << (seconds_ == 1 ? " second" : " seconds");
    return text.str();
  }

 private:
  static long long millisecondsUntil(SteadyClock::time_point then, SteadyClock::time_point now) {
    return std::chrono::ceil<std::chrono::milliseconds>(then - now).count();
  }

  // The poll's time: up to the deadline, or the slice, or the end of the
  // keyboard's quiet time, whichever comes first.
  int timeoutMs(SteadyClock::time_point now, int sliceMs, bool watchKeys) const {
    long long timeout = millisecondsUntil(deadline_, now);
    if (sliceMs >= 0) timeout = std::min<long long>(timeout, sliceMs);
    if (keys_.fd >= 0 && !watchKeys) timeout = std::min(timeout, millisecondsUntil(keysQuietUntil_, now));
    return static_cast<int>(std::max<long long>(timeout, 0));
  }

  // Takes the keys that wait. Other keys than Esc are dropped; a keyboard
  // that stays readable without giving keys is looked at again only a
  // little later.
  bool escAmongKeys() {
    if (keys_.escPressed()) return true;
    keysQuietUntil_ = SteadyClock::now() + std::chrono::milliseconds(100);
    return false;
  }

  const KeyWatch& keys_;
  double seconds_;
  SteadyClock::time_point deadline_;
  SteadyClock::time_point keysQuietUntil_{};
};

enum class Sent { All, Refused, TimedOut, GaveUp };

// Gives the printer a printout it may be slow to take. Refused leaves the
// reason in errno (EPIPE: the reader went away).
Sent sendPatiently(int fd, std::string_view data, Patience& patience) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n >= 0) {
      data.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return Sent::Refused;
    const Waited waited = patience.waitFor(fd, POLLOUT);
    if (waited == Waited::TimedOut) return Sent::TimedOut;
    if (waited == Waited::GaveUp) return Sent::GaveUp;
  }
  return Sent::All;
}

[[noreturn]] void notSent(Sent sent, int error, const std::string& who, const Patience& patience) {
  if (sent == Sent::TimedOut) printerFailed(who + " did not take the printout " + patience.limitText());
  if (sent == Sent::GaveUp) printerFailed(who + ": given up with Esc");
  if (error == EPIPE) printerFailed(who + " did not take the printout");
  printerFailed(who + ": " + std::strerror(error));
}

// A command that stops reading must not kill the suite with SIGPIPE.
class PipeSignalIgnored {
 public:
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~PipeSignalIgnored() { ::sigaction(SIGPIPE, &previous_, nullptr); }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

void appendToFile(const std::filesystem::path& path, const std::string& text, Patience& patience) {
  // O_NONBLOCK: a FIFO nobody reads fails at once instead of hanging here,
  // and a device that is slow to take the printout is waited on in poll().
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0 && errno == ENXIO) printerFailed(path.string() + ": nothing reads it");
  if (fd < 0) printerFailed(path.string() + ": " + std::strerror(errno));
  Sent sent = Sent::All;
  int error = 0;
  {
    const PipeSignalIgnored quiet;
    sent = sendPatiently(fd, text, patience);
    error = errno;
  }
  if (sent != Sent::All) {
    ::close(fd);
    notSent(sent, error, path.string(), patience);
  }
  if (::close(fd) != 0) printerFailed(path.string() + ": " + std::strerror(errno));
}

// Waits for the command to end, within the printer's time; kills it when
// the time is up or the member gives up.
int exitStatusPatiently(pid_t pid, Patience& patience, const std::string& who) {
  const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (pidFd >= 0) ::close(pidFd);
      return status;
    }
    if (done < 0 && errno != EINTR) {
      if (pidFd >= 0) ::close(pidFd);
      printerFailed(who + ": " + std::strerror(errno));
    }
    // Without a process descriptor the wait looks again every 50 ms.
    const Waited waited = pidFd >= 0 ? patience.waitFor(pidFd, POLLIN) : patience.waitFor(-1, 0, 50);
    if (waited == Waited::Ready) continue;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (pidFd >= 0) ::close(pidFd);
    if (waited == Waited::GaveUp) printerFailed(who + ": given up with Esc");
    printerFailed(who + " did not finish " + patience.limitText());
  }
}

// A command the printout is given to. The suite's own PDF maker says on
// its standard error why it failed, and that is the reason shown.
struct PrintCommand {
  std::vector<std::string> words;  // program and its arguments
  std::string who;                 // how failures name it
  bool reasonOnErrors = false;
};

// What a finished command left on a pipe that was its standard error: its
// first line, short enough for the message line.
std::string firstLineOf(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n = 0; text.size() < 512 && (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text.substr(0, text.find('\n'));
}

// The command's own end, as a reason; nothing when it printed.
void commandEnded(int status, const PrintCommand& command, const std::string& reason) {
  const std::string& who = command.who;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) printerFailed(who + ": not found");
  if (WIFEXITED(status) && WEXITSTATUS(status) == 126) printerFailed(who + ": cannot be started");
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  if (!reason.empty()) printerFailed(reason);
  printerFailed(who + " failed");
}

[[noreturn]] void killedUnsent(pid_t pid, Sent sent, int sendError, const std::string& who,
                               const Patience& patience) {
  // Nothing is printed: the command goes with what it read.
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  notSent(sent, sendError, who, patience);
}

// Runs the command with the printout on its standard input; its own output
// goes nowhere, so it cannot scribble over the suite's screen.
void pipeToCommand(const PrintCommand& command, const std::string& text, Patience& patience) {
  int input[2];
  int errors[2] = {-1, -1};
  if (::pipe2(input, O_CLOEXEC) != 0) printerFailed(std::strerror(errno));
  if (command.reasonOnErrors && ::pipe2(errors, O_CLOEXEC) != 0) {
    ::close(input[0]);
    ::close(input[1]);
    printerFailed(std::strerror(errno));
  }
  std::vector<char*> argv;
  argv.reserve(command.words.size() + 1);
  for (const auto& word : command.words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) {
    for (const int fd : {input[0], input[1], errors[0], errors[1]})
      if (fd >= 0) ::close(fd);
    printerFailed(std::strerror(errno));
  }
  if (pid == 0) {
    ::dup2(input[0], STDIN_FILENO);
    const int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) ::dup2(devnull, STDOUT_FILENO);
    ::dup2(errors[1] >= 0 ? errors[1] : devnull, STDERR_FILENO);
    ::signal(SIGPIPE, SIG_DFL);
    ::execvp(argv[0], argv.data());
    ::_exit(errno == ENOENT ? 127 : 126);
  }
  ::close(input[0]);
  if (errors[1] >= 0) ::close(errors[1]);
  ::fcntl(input[1], F_SETFL, O_NONBLOCK);

  Sent sent = Sent::All;
  int sendError = 0;
  {
    const PipeSignalIgnored quiet;
    sent = sendPatiently(input[1], text, patience);
    sendError = errno;
  }
  ::close(input[1]);
  if (sent == Sent::TimedOut || sent == Sent::GaveUp) {
    if (errors[0] >= 0) ::close(errors[0]);
    killedUnsent(pid, sent, sendError, command.who, patience);
  }
  const int status = exitStatusPatiently(pid, patience, command.who);
  std::string reason;
  if (errors[0] >= 0) {
    reason = firstLineOf(errors[0]);
    ::close(errors[0]);
  }
  commandEnded(status, command, reason);
  if (sent != Sent::All) notSent(sent, sendError, command.who, patience);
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
  if (destination_.pdfFolder && pdfPrinter_) {
    pdfPrinter_->print(job);
    return;
  }
  if (destination_.pdfFolder && !pdfProgram_) printerFailed("no PDF maker (kov-pdf) beside the program");
  const std::string text = renderPrintout(job);
  Patience patience(keys_, patience_);
  if (destination_.pdfFolder) {
    // The PDF maker is a program of its own, so that what it needs is
    // loaded only by the printouts that go to PDF.
    const PrintCommand command{{pdfProgram_->string(), "printout", pdfProgramName_,
                                destination_.pdfFolder->string(), std::to_string(job.pageLength)},
                               pdfProgram_->filename().string(),
                               true};
    pipeToCommand(command, text, patience);
  } else if (destination_.command.empty()) {
    appendToFile(destination_.file, text, patience);
  } else {
    pipeToCommand(PrintCommand{destination_.command, destination_.command[0]}, text, patience);
  }
}

}  // namespace kov
