#pragma once
// From what ncurses reads to the keys a PC delivers: one byte, or a zero byte
// and a scan code.
#include <span>
#include <string>
#include <unordered_map>

namespace kov::terminal {

// Keys that terminfo names only as extended capabilities, or that terminals
// send without naming them at all (tmux's modified keys, rxvt's), with the
// PC scan code each stands for (or, for the keypad, the character). Either
// `capability` or `sequence` is set.
struct ExtraKey {
  const char* capability;
  const char* sequence;
  int scanCode;
  char character = 0;  // an ordinary key when set
  std::string key() const;
};
std::span<const ExtraKey> extraKeys();

// The key Alt and this get_wch result make: Esc came just before it, the
// way terminals send Alt. The PC's scan code for Alt with a letter, a digit,
// "-" or "="; for anything else an extended key that no step names.
std::string altKey(bool isKeyCode, unsigned value);

class KeyMap {
 public:
  // One result of get_wch: a character, or (isKeyCode) a KEY_ code. "" for
  // what the suite ignores: mouse, resize, unknown keys, characters the code
  // page lacks.
  std::string translate(bool isKeyCode, unsigned value) const;

  // A key code the terminal defined at run time (define_key, extended caps).
  void addKeyCode(int code, std::string key);

 private:
  std::unordered_map<int, std::string> extra_;
};

}  // namespace kov::terminal
