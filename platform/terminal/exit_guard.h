#pragma once
// Puts the terminal back when the program dies by a signal: termination
// requests and crashes alike. The handler only writes bytes prepared in
// advance and resets the tty modes, then lets the signal take its course.
#include <termios.h>

#include <array>
#include <csignal>
#include <memory>
#include <string_view>

namespace kov::terminal {

class ExitGuard {
 public:
  // Installed before the terminal is set up, so ncurses keeps its own
  // handlers out; until the exit sequence is known only the tty modes
  // (`shellModes`) go back.
  explicit ExitGuard(const termios& shellModes);
  // What leaves the program's screen: attributes off, cursor back,
  // alternate screen off.
  void setExitSequence(std::string_view sequence);
  ~ExitGuard();
  ExitGuard(const ExitGuard&) = delete;
  ExitGuard& operator=(const ExitGuard&) = delete;

 private:
  static constexpr std::array<int, 9> kSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV,
                                                  SIGBUS,  SIGFPE, SIGILL,  SIGABRT};
  std::array<struct sigaction, kSignals.size()> previous_{};
  std::array<bool, kSignals.size()> installed_{};
  // A crash by stack overflow needs a stack of its own for the handler.
  // Left uninitialised: its pages are touched only when a handler runs.
  std::unique_ptr<char[]> altStack_;
  stack_t previousStack_{};
  bool stackInstalled_ = false;
};

}  // namespace kov::terminal
