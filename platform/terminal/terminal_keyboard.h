#pragma once
// Keys from the terminal, translated to PC key codes. Keys read while the
// program is not yet asking for them wait in a queue of our own, so
// waitForKey can leave a key for the next read.
//
// The screen is sent only when no key is waiting: a paste is taken whole
// and shown once at its end, not key by key. Timed waits show the screen
// first all the same, as the program drew it before waiting.
#include <deque>
#include <optional>
#include <string>

#include "platform/devices.h"
#include "platform/terminal/key_map.h"
#include "platform/terminal/scaled_clock.h"
#include "platform/terminal/terminal_events.h"

namespace kov::terminal {

class TerminalKeyboard : public Keyboard {
 public:
  // The key map is learnt by `learn` once the first screen is out (or at
  // once when a key was typed ahead): none of the first screen needs it.
  TerminalKeyboard(KeyMap (*learn)(), TerminalEvents& events, ScaledClock& clock);

  std::string poll() override;
  std::string readKey() override;
  bool waitForKey(double seconds) override;

 private:
  // Queues every key the terminal already has, without waiting; true when
  // a key is waiting in the queue.
  bool takeWaiting();
  // Reads one input event that is already there and queues what it gives.
  // False when there was none.
  bool fetch();
  // Sleeps until input comes or the deadline passes; throws when the
  // terminal has gone away.
  bool sleepForInput(TerminalEvents::Deadline deadline);
  // Queues the key of one input event; a resize redraws instead.
  void accept(int status, unsigned value);
  // Esc has come: a key of its own, Alt with the key behind it, or the
  // start of a sequence ncurses did not know, which is dropped whole.
  void acceptEscape();
  void queue(std::string key);
  std::string take();
  const KeyMap& keyMap();

  KeyMap (*learn_)();
  std::optional<KeyMap> keyMap_;
  TerminalEvents& events_;
  ScaledClock& clock_;
  std::deque<std::string> pending_;
  int fruitlessWakes_ = 0;
};

}  // namespace kov::terminal
