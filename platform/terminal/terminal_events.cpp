#include "platform/terminal/terminal_events.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace kov::terminal {
namespace {

using Steady = std::chrono::steady_clock;

// The write end of the self-pipe: a signal handler can reach nothing else.
volatile std::sig_atomic_t g_resizePipe = -1;

// May interrupt code between a failed call and its look at errno, so errno is put back.
extern "C" void noteResize(int /*signal*/) {
  const int savedErrno = errno;
  const int fd = g_resizePipe;
  if (fd >= 0) {
    const char byte = 1;
    // Full pipe: a resize is noted already.
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
  }
  errno = savedErrno;
}

// A deadline already past gives zero, and ppoll returns at once; 1.5 s left gives 1 s and
// 500,000,000 ns.
timespec left(Steady::time_point deadline) {
  const auto rest = std::max(Steady::duration::zero(), deadline - Steady::now());
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(rest).count();
  return {static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
}

}  // namespace

TerminalEvents::TerminalEvents(ScreenPainter& painter) : painter_(painter) {
  if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::runtime_error("cannot watch the terminal's size");
  g_resizePipe = pipe_[1];
  struct sigaction action {};
  action.sa_handler = &noteResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // In place of ncurses' own handler, which would tell only the next read.
  ::sigaction(SIGWINCH, &action, nullptr);
}

TerminalEvents::~TerminalEvents() {
  struct sigaction action {};
  // The handler goes first, so that no signal writes to a closed pipe.
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGWINCH, &action, nullptr);
  g_resizePipe = -1;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
}

void TerminalEvents::takeResize() {
  char drain[64];
  // The pipe does not block, so the read fails once it is empty; several signals end in one
  // redraw.
  while (::read(pipe_[0], drain, sizeof drain) > 0) {
  }
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != getmaxy(stdscr) || size.ws_col != getmaxx(stdscr)) resize_term(size.ws_row, size.ws_col);
  // Even at the same size: the terminal may have rewrapped what it showed.
  painter_.resized();
}

std::optional<TerminalEvents::Woke> TerminalEvents::sleepOnce(Deadline deadline, bool watchInput) {
  pollfd fds[2] = {{pipe_[0], POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
  timespec timeout{};
  if (deadline) timeout = left(*deadline);
  const int ready = ::ppoll(fds, watchInput ? 2 : 1, deadline ? &timeout : nullptr, nullptr);
  if (ready < 0) return std::nullopt;  // a signal: look again
  if ((fds[0].revents & POLLIN) != 0) takeResize();
  if (watchInput && fds[1].revents != 0) {
    // Input still readable after a hang-up is reported as input first, Closed only when none is
    // left.
    return (fds[1].revents & POLLIN) != 0 ? Woke::Input : Woke::Closed;
  }
  return std::nullopt;
}

void TerminalEvents::sleepUntil(Steady::time_point deadline) {
  while (Steady::now() < deadline) sleepOnce(deadline, false);
}

TerminalEvents::Woke TerminalEvents::waitForInput(Deadline deadline) {
  for (;;) {
    if (deadline && Steady::now() >= *deadline) return Woke::Deadline;
    if (const auto woke = sleepOnce(deadline, true)) return *woke;
  }
}

}  // namespace kov::terminal
