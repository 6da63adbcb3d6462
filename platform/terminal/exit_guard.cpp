#include "platform/terminal/exit_guard.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace kov::terminal {
namespace {

// The one piece of global state: a signal handler can reach nothing else.
// Each part is written before the flag or length that makes it visible to
// the handler, and only read there.
struct HandlerState {
  char sequence[512];
  termios shellModes;
};
HandlerState g_state;
volatile std::sig_atomic_t g_length = 0;
volatile std::sig_atomic_t g_armed = 0;

extern "C" void restoreAndRaise(int signal) {
  const int savedErrno = errno;
  if (g_armed) {
    g_armed = 0;
    const auto length = static_cast<std::size_t>(g_length);
    std::size_t done = 0;
    while (done < length) {
      const ssize_t n = ::write(STDOUT_FILENO, g_state.sequence + done, length - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_state.shellModes);
  }
  errno = savedErrno;
  // SA_RESETHAND has put the default action back; the signal is delivered
  // again as soon as this handler returns.
  ::raise(signal);
}

bool isTerminationRequest(int signal) {
  return signal == SIGTERM || signal == SIGHUP || signal == SIGQUIT || signal == SIGINT;
}

}  // namespace

ExitGuard::ExitGuard(const termios& shellModes) {
  g_armed = 0;
  g_length = 0;
  g_state.shellModes = shellModes;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_armed = 1;

  constexpr std::size_t kAltStackSize = std::size_t{64} * 1024;
  altStack_ = std::make_unique_for_overwrite<char[]>(kAltStackSize);
  stack_t stack{};
  stack.ss_sp = altStack_.get();
  stack.ss_size = kAltStackSize;
  stackInstalled_ = ::sigaltstack(&stack, &previousStack_) == 0;

  struct sigaction action {};
  action.sa_handler = restoreAndRaise;
  action.sa_flags = SA_RESETHAND | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    const int signal = kSignals[i];
    ::sigaction(signal, nullptr, &previous_[i]);
    // A shell that started us with a signal ignored (nohup, a background
    // job) meant it: keep it ignored.
    if (isTerminationRequest(signal) && previous_[i].sa_handler == SIG_IGN) continue;
    installed_[i] = ::sigaction(signal, &action, nullptr) == 0;
  }
}

void ExitGuard::setExitSequence(std::string_view sequence) {
  g_length = 0;
  const std::size_t length = std::min(sequence.size(), sizeof g_state.sequence);
  std::memcpy(g_state.sequence, sequence.data(), length);
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the bytes before their length
  g_length = static_cast<std::sig_atomic_t>(length);
}

ExitGuard::~ExitGuard() {
  g_armed = 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (installed_[i]) ::sigaction(kSignals[i], &previous_[i], nullptr);
  }
  if (stackInstalled_) {
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    ::sigaltstack(&off, nullptr);
    if (!(previousStack_.ss_flags & SS_DISABLE)) ::sigaltstack(&previousStack_, nullptr);
  }
}

}  // namespace kov::terminal
