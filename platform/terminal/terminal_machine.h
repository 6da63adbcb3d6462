#pragma once
// The machine on a real terminal: the screen drawn with ncurses, keys from
// the terminal, the real clock (KOV_TIME_SCALE), the sound system's speaker, the
// printer of KOV_PRINTER, the mapped drives, and programs started by exec.
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/mapped_disk.h"
#include "platform/printer_destination.h"
#include "platform/screen.h"
#include "platform/terminal/exec_launcher.h"
#include "platform/terminal/scaled_clock.h"
#include "platform/terminal/screen_painter.h"
#include "platform/terminal/terminal_events.h"
#include "platform/terminal/terminal_keyboard.h"
#include "platform/terminal/terminal_session.h"

namespace kov::terminal {

class TerminalMachine {
 public:
  // `programName` is for messages. Throws NotATerminal when standard input
  // or output is not a terminal, before touching either; std::runtime_error
  // when ncurses cannot start.
  explicit TerminalMachine(std::string programName);
  ~TerminalMachine();
  TerminalMachine(const TerminalMachine&) = delete;
  TerminalMachine& operator=(const TerminalMachine&) = delete;

  Machine& machine() { return machine_; }
  // KOV_PRINTER's printer; a printout to PDF goes to the suite's PDF maker
  // found beside the program.
  DestinationPrinter& printer() { return printer_; }
  // Shows the screen's current state now.
  void present() { painter_.present(); }
  // The shell's screen and tty modes back; a second call does nothing.
  void restore() { session_.restore(); }

 private:
  std::string programName_;
  TerminalSession session_;
  Screen screen_;
  ScreenPainter painter_;
  TerminalEvents events_;
  ScaledClock clock_;
  TerminalKeyboard keyboard_;
  std::unique_ptr<Speaker> speaker_;
  MappedDisk disk_;
  DestinationPrinter printer_;
  ExecLauncher launcher_;
  Machine machine_;
};

}  // namespace kov::terminal
