#include "platform/terminal/terminal_keyboard.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>

#include "platform/keys.h"

namespace kov::terminal {
namespace {

using Steady = std::chrono::steady_clock;

// A blocking read wakes this often to look at the terminal's size: a handful
// of system calls a second while idle.
constexpr int kSizeCheckMilliseconds = 500;

// The terminal is gone when reading fails and the descriptor says hang-up.
bool inputClosed() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) < 0) return false;
  return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

TerminalKeyboard::TerminalKeyboard(KeyMap keyMap, ScreenPainter& painter, ScaledClock& clock)
    : keyMap_(std::move(keyMap)), painter_(painter), clock_(clock) {}

bool TerminalKeyboard::fetch(int milliseconds) {
  wtimeout(stdscr, milliseconds);
  wint_t value = 0;
  const int status = wget_wch(stdscr, &value);
  if (status == ERR) {
    // A terminal that has gone away answers every read at once, in vain.
    if (milliseconds != 0 && (inputClosed() || ++fruitlessReads_ > 1000)) {
      throw std::runtime_error("the terminal has gone away");
    }
    return false;
  }
  fruitlessReads_ = 0;
  accept(status, static_cast<unsigned>(value));
  return true;
}

void TerminalKeyboard::accept(int status, unsigned value) {
  const bool isKeyCode = status == KEY_CODE_YES;
  if (isKeyCode && value == KEY_RESIZE) {
    painter_.resized();
    return;
  }
  std::string key = keyMap_.translate(isKeyCode, value);
  if (key == keys::Esc) {
    acceptEscape();
  } else if (!key.empty()) {
    queue(std::move(key));
  }
}

void TerminalKeyboard::acceptEscape() {
  // ncurses has waited ESCDELAY for a sequence it knows; whatever is already
  // there behind the Esc came in the same burst.
  wtimeout(stdscr, 0);
  wint_t value = 0;
  int status = wget_wch(stdscr, &value);
  if (status == ERR) {
    queue(keys::Esc);
  } else if (status == OK && value == 'O') {
    wget_wch(stdscr, &value);  // SS3 and one final byte
  } else if (status == OK && value == '[') {
    // CSI: parameter and intermediate bytes, then one final byte.
    while ((status = wget_wch(stdscr, &value)) == OK) {
      if (value >= 0x40 && value <= 0x7E) break;
      if (value < 0x20 || value > 0x3F) break;
    }
  } else {
    // Esc and then a key of its own (Esc Esc typed fast): keep both.
    queue(keys::Esc);
    accept(status, static_cast<unsigned>(value));
  }
}

void TerminalKeyboard::queue(std::string key) {
  // While the suite's screen cannot be seen, keys would act blindly.
  if (!painter_.tooSmall()) pending_.push_back(std::move(key));
}

void TerminalKeyboard::fetchOrCheckSize(int milliseconds) {
  const auto started = Steady::now();
  if (fetch(milliseconds)) return;
  // Only a read that really waited counts towards "gone away".
  if (Steady::now() - started >= std::chrono::milliseconds(milliseconds / 2)) fruitlessReads_ = 0;
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  if (size.ws_row != getmaxy(stdscr) || size.ws_col != getmaxx(stdscr)) {
    resize_term(size.ws_row, size.ws_col);
    painter_.resized();
  }
}

std::string TerminalKeyboard::take() {
  std::string key = std::move(pending_.front());
  pending_.pop_front();
  return key;
}

std::string TerminalKeyboard::poll() {
  painter_.present();
  while (pending_.empty() && fetch(0)) {
  }
  return pending_.empty() ? std::string{} : take();
}

std::string TerminalKeyboard::readKey() {
  painter_.present();
  while (pending_.empty()) fetchOrCheckSize(kSizeCheckMilliseconds);
  return take();
}

bool TerminalKeyboard::waitForKey(double seconds) {
  painter_.present();
  if (!pending_.empty()) return true;
  if (clock_.scale() == 0.0) {
    while (pending_.empty() && fetch(0)) {
    }
    if (pending_.empty()) clock_.skipped(seconds);
    return !pending_.empty();
  }
  const auto deadline = Steady::now() + clock_.realDuration(seconds);
  while (pending_.empty()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Steady::now()).count();
    if (left <= 0) {
      // Time is up, but a key that is already there still counts.
      while (pending_.empty() && fetch(0)) {
      }
      break;
    }
    fetchOrCheckSize(static_cast<int>(std::min<std::int64_t>(left, kSizeCheckMilliseconds)));
  }
  return !pending_.empty();
}

}  // namespace kov::terminal
