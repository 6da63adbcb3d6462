#pragma once
// Puts the suite's 80 x 25 screen on the terminal, as the frame writer has
// it, and keeps it there across resizes and other programs.
//
// ncurses reads the keys and sets the terminal's modes; the cells are
// written here with the terminal's own (terminfo) sequences, since ncurses
// resets the attributes after every update.
#include <string>

#include "platform/screen.h"
#include "platform/terminal/colour_map.h"
#include "platform/terminal/frame_writer.h"
#include "platform/terminal/presenter.h"

namespace kov::terminal {

class ScreenPainter : public Presenter {
 public:
  // Each glyph is drawn in the locale's character set when that has it,
  // else as a look-alike; `lead` goes out with the first frame.
  ScreenPainter(const Screen& screen, ColourDepth depth, std::string lead);

  void present() override;
  // The terminal changed size: lay out anew and draw at once.
  void resized();
  // Forget what the terminal shows, e.g. after another program had it.
  void invalidate() { writer_.forget(); }
  bool tooSmall() const { return writer_.tooSmall(); }

 private:
  void layout();
  // Whether all of `out` went out.
  bool send(const std::string& out);

  const Screen& screen_;
  TerminalStrings strings_;
  FrameWriter writer_;
  std::string lead_;  // until a frame with it has gone out whole
};

}  // namespace kov::terminal
