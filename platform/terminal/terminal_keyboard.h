#pragma once
// Keys from the terminal, translated to PC key codes. Keys read while the
// program is not yet asking for them wait in a queue of our own, so
// waitForKey can leave a key for the next read.
#include <deque>
#include <string>

#include "platform/devices.h"
#include "platform/terminal/key_map.h"
#include "platform/terminal/scaled_clock.h"
#include "platform/terminal/screen_painter.h"

namespace kov::terminal {

class TerminalKeyboard : public Keyboard {
 public:
  TerminalKeyboard(KeyMap keyMap, ScreenPainter& painter, ScaledClock& clock);

  std::string poll() override;
  std::string readKey() override;
  bool waitForKey(double seconds) override;

 private:
  // Reads one input event, waiting up to `milliseconds`, and queues what it
  // gives. False when nothing came in time.
  bool fetch(int milliseconds);
  // Waits for input at most this long, then looks whether the terminal's
  // size changed unseen, as it can when the resize signal lands just before
  // the read starts.
  void fetchOrCheckSize(int milliseconds);
  // Queues the key of one input event; a resize redraws instead.
  void accept(int status, unsigned value);
  // Esc has come: a key of its own, or the start of a sequence ncurses did
  // not know, which is dropped whole.
  void acceptEscape();
  void queue(std::string key);
  std::string take();

  KeyMap keyMap_;
  ScreenPainter& painter_;
  ScaledClock& clock_;
  std::deque<std::string> pending_;
  int fruitlessReads_ = 0;
};

}  // namespace kov::terminal
