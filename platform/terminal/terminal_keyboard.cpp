#include "platform/terminal/terminal_keyboard.h"

#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "platform/keys.h"

namespace kov::terminal {
namespace {

using Steady = std::chrono::steady_clock;

// Woken for input that never turns into a key this often in a row: the
// terminal answers every read at once, in vain.
constexpr int kMostFruitlessWakes = 1000;

// Whether the terminal has sent anything not yet read.
bool inputWaiting() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return ::poll(&input, 1, 0) != 0;
}

[[noreturn]] void goneAway() {
  throw std::runtime_error("the terminal has gone away");
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(KeyMap (*learn)(), TerminalEvents& events, ScaledClock& clock)
    : learn_(learn), events_(events), clock_(clock) {}

const KeyMap& TerminalKeyboard::keyMap() {
  if (!keyMap_) keyMap_ = learn_();
  return *keyMap_;
}

bool TerminalKeyboard::fetch() {
  // Nothing read yet and nothing typed: no key to take, and the map, which
  // must be there before a key's bytes are read, can wait.
  if (!keyMap_ && !inputWaiting()) return false;
  keyMap();
  wtimeout(stdscr, 0);
  wint_t value = 0;
  const int status = wget_wch(stdscr, &value);
  if (status == ERR) return false;
  accept(status, static_cast<unsigned>(value));
  return true;
}

bool TerminalKeyboard::takeWaiting() {
  while (fetch()) {
  }
  return !pending_.empty();
}

bool TerminalKeyboard::sleepForInput(TerminalEvents::Deadline deadline) {
  keyMap();  // the screen is out: the time to learn the keys
  const TerminalEvents::Woke woke = events_.waitForInput(deadline);
  if (woke == TerminalEvents::Woke::Deadline) return false;
  if (takeWaiting()) {
    fruitlessWakes_ = 0;
    return true;
  }
  if (woke == TerminalEvents::Woke::Closed || ++fruitlessWakes_ > kMostFruitlessWakes) goneAway();
  return false;
}

void TerminalKeyboard::accept(int status, unsigned value) {
  const bool isKeyCode = status == KEY_CODE_YES;
  if (isKeyCode && value == KEY_RESIZE) {
    events_.painter().resized();
    return;
  }
  std::string key = keyMap().translate(isKeyCode, value);
  if (key == keys::Esc) {
    acceptEscape();
  } else if (!key.empty()) {
    queue(std::move(key));
  }
}

void TerminalKeyboard::acceptEscape() {
  // ncurses has waited ESCDELAY for a sequence it knows; whatever is already
  // there behind the Esc came in the same burst: Alt and a key, or a
  // sequence ncurses does not know.
  wint_t value = 0;
  int status = wget_wch(stdscr, &value);
  if (status == ERR) {
    queue(keys::Esc);
    return;
  }
  const bool isKeyCode = status == KEY_CODE_YES;
  if (!isKeyCode && value == 0x1B) {
    // Esc Esc: the first is a key of its own, the second may begin anything.
    queue(keys::Esc);
    acceptEscape();
    return;
  }
  if (!isKeyCode && (value == 'O' || value == '[')) {
    const bool csi = value == '[';
    status = wget_wch(stdscr, &value);
    if (status == ERR) {
      queue(altKey(false, csi ? '[' : 'O'));
      return;
    }
    // SS3 takes one final byte; CSI parameter and intermediate bytes, then one.
    while (csi && status == OK && value >= 0x20 && value <= 0x3F) status = wget_wch(stdscr, &value);
    return;
  }
  queue(altKey(isKeyCode, static_cast<unsigned>(value)));
}

void TerminalKeyboard::queue(std::string key) {
  // While the suite's screen cannot be seen, keys would act blindly.
  if (!events_.painter().tooSmall()) pending_.push_back(std::move(key));
}

std::string TerminalKeyboard::take() {
  std::string key = std::move(pending_.front());
  pending_.pop_front();
  return key;
}

std::string TerminalKeyboard::poll() {
  if (!pending_.empty() || takeWaiting()) return take();
  events_.present();
  return {};
}

std::string TerminalKeyboard::readKey() {
  while (pending_.empty() && !takeWaiting()) {
    events_.present();
    sleepForInput(std::nullopt);
  }
  return take();
}

bool TerminalKeyboard::waitForKey(double seconds) {
  events_.present();
  if (!pending_.empty() || takeWaiting()) return true;
  if (clock_.scale() == 0.0) {
    clock_.skipped(seconds);
    return false;
  }
  const auto deadline = Steady::now() + clock_.realDuration(seconds);
  while (!sleepForInput(deadline)) {
    if (Steady::now() >= deadline) return takeWaiting();
  }
  return true;
}

}  // namespace kov::terminal
