#pragma once
// The terminal while a program of the suite runs: ncurses started in raw
// mode on the alternate screen, and put back however the program ends.
#include <termios.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/terminal/colour_map.h"
#include "platform/terminal/exit_guard.h"

struct screen;  // ncurses' SCREEN

namespace kov::terminal {

// Standard input or output is a file or a pipe: there is nothing to draw on.
class NotATerminal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The words for a program started without a terminal to draw on; nothing
// when standard input and output are one.
std::optional<std::string> missingTerminal(const std::string& programName);

class TerminalSession {
 public:
  // Throws NotATerminal before touching anything, std::runtime_error when
  // ncurses cannot drive the terminal.
  explicit TerminalSession(const std::string& programName);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  ColourDepth colourDepth() const { return depth_; }
  // NO_COLOR is set (and not empty): no colours at all.
  bool colourRefused() const { return colourRefused_; }

  // What the first screen begins with (the cursor's shape), so that it
  // goes out with that screen in one write.
  std::string startSequence() const;

  // Back to the shell's screen and tty modes; once.
  void restore();

  // Before exec: the shell's tty modes, but the alternate screen stays, so
  // the next program takes over without the shell showing in between.
  void handOver();
  // The hand-over failed: program mode again.
  void takeBack();

 private:
  std::string exitSequence() const;

  termios shellModes_{};
  std::unique_ptr<ExitGuard> guard_;
  ::screen* screen_ = nullptr;
  std::string resetCursorShape_;
  ColourDepth depth_ = ColourDepth::None;
  bool colourRefused_ = false;
  bool restored_ = false;
};

}  // namespace kov::terminal
