#include "platform/terminal/key_setup.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace kov::terminal {
namespace {

// A key code that nothing is bound to yet. ncurses numbers its own extended
// keys just above KEY_MAX, so ours start well clear of them.
int unusedKeyCode(int& next) {
  for (; next < 0x7FFF; ++next) {
    char* bound = keybound(next, 0);
    if (bound == nullptr) return next++;
    std::free(bound);
  }
  return 0;
}

}  // namespace

KeyMap learnKeys() {
  KeyMap map;
  int next = 0x2000;
  for (const ExtraKey& extra : extraKeys()) {
    const char* sequence = extra.sequence;
    if (extra.capability != nullptr) {
      sequence = tigetstr(extra.capability);
      if (sequence == reinterpret_cast<char*>(-1)) sequence = nullptr;
    }
    if (sequence == nullptr || *sequence == '\0') continue;
    int code = key_defined(sequence);
    if (code < 0) continue;  // a prefix of another key: leave it alone
    if (code == 0) {
      code = unusedKeyCode(next);
      if (code == 0 || define_key(sequence, code) != OK) continue;
    }
    // The first meaning wins: terminfo's named keys come before the guesses.
    if (map.translate(true, static_cast<unsigned>(code)).empty()) map.addKeyCode(code, extra.key());
  }
  return map;
}

}  // namespace kov::terminal
