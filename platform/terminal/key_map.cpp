#include "platform/terminal/key_map.h"

#include <curses.h>

#include <array>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace kov::terminal {
namespace {

using keys::extended;

// xterm numbers the modified function keys on: F13-F24 are Shift+F1-F12,
// F25-F36 Ctrl, F49-F60 Alt. The PC gives each its own scan code.
std::string functionKey(int n) {
  if (n < 1 || n > 60) return {};
  const int group = (n - 1) / 12;  // 0 plain, 1 shift, 2 ctrl, 3 ctrl+shift, 4 alt
  const int k = (n - 1) % 12;      // 0 = F1
  static constexpr std::array<int, 5> kF1 = {keys::kF1, keys::kShiftF1, keys::kCtrlF1, 0, keys::kAltF1};
  static constexpr std::array<int, 5> kF11 = {keys::kF11, keys::kShiftF11, keys::kCtrlF11, 0, keys::kAltF11};
  const auto g = static_cast<std::size_t>(group);
  if (kF1[g] == 0) return {};
  return extended(k < 10 ? kF1[g] + k : kF11[g] + (k - 10));
}

std::string fromKeyCode(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(60)) return functionKey(code - KEY_F0);
  switch (code) {
    case KEY_ENTER:
      return keys::Enter;
    case KEY_BACKSPACE:
      return keys::Backspace;
    case KEY_BTAB:
      return keys::ShiftTab;
    // Home and End have several names, by keypad and by the VT220's
    // Find/Select keys that sit where a PC has Home/End.
    case KEY_HOME:
    case KEY_SHOME:
    case KEY_A1:
    case KEY_FIND:
      return keys::Home;
    case KEY_END:
    case KEY_SEND:
    case KEY_LL:
    case KEY_C1:
    case KEY_SELECT:
      return keys::End;
    case KEY_UP:
    case KEY_SR:
      return keys::Up;
    case KEY_DOWN:
    case KEY_SF:
      return keys::Down;
    case KEY_LEFT:
    case KEY_SLEFT:
      return keys::Left;
    case KEY_RIGHT:
    case KEY_SRIGHT:
      return keys::Right;
    case KEY_PPAGE:
    case KEY_SPREVIOUS:
    case KEY_A3:
      return keys::PageUp;
    case KEY_NPAGE:
    case KEY_SNEXT:
    case KEY_C3:
      return keys::PageDown;
    case KEY_IC:
    case KEY_SIC:
      return extended(keys::kInsert);
    case KEY_DC:
    case KEY_SDC:
      return keys::Delete;
    case KEY_B2:
      return extended(keys::kKeypad5);
    default:
      return {};
  }
}

std::string fromCharacter(unsigned ch) {
  switch (ch) {
    case '\r':
    case '\n':
      return keys::Enter;
    case 0x08:
    case 0x7F:
      return keys::Backspace;
    case 0x00:
      return {};  // Ctrl+@: a lone zero byte would read as half a key
    default:
      break;
  }
  if (ch < 0x20) return std::string(1, static_cast<char>(ch));  // Tab, Esc, Ctrl+letters
  const auto byte = cp437::fromCodePoint(static_cast<char32_t>(ch));
  // The glyphs of control bytes and of DEL stand for no key.
  if (!byte || *byte < 0x20 || *byte == 0x7F) return {};
  return std::string(1, static_cast<char>(*byte));
}

// An ordinary key, for the keypad's characters.
constexpr ExtraKey character(const char* sequence, char key) {
  return {nullptr, sequence, 0, key};
}

constexpr ExtraKey kExtraKeys[] = {
    {"kEND5", nullptr, keys::kCtrlEnd},
    {"kHOM5", nullptr, keys::kCtrlHome},
    {"kLFT5", nullptr, keys::kCtrlLeft},
    {"kRIT5", nullptr, keys::kCtrlRight},
    {"kPRV5", nullptr, keys::kCtrlPageUp},
    {"kNXT5", nullptr, keys::kCtrlPageDown},
    {"kUP5", nullptr, keys::kCtrlUp},
    {"kDN5", nullptr, keys::kCtrlDown},
    {"kIC5", nullptr, keys::kCtrlInsert},
    {"kDC5", nullptr, keys::kCtrlDelete},
    // xterm and tmux with modifiers, whatever TERM says
    {nullptr, "\033[1;5F", keys::kCtrlEnd},
    {nullptr, "\033[1;5H", keys::kCtrlHome},
    {nullptr, "\033[4;5~", keys::kCtrlEnd},
    {nullptr, "\033[1;5~", keys::kCtrlHome},
    {nullptr, "\033[8;5~", keys::kCtrlEnd},
    {nullptr, "\033[7;5~", keys::kCtrlHome},
    {nullptr, "\033[1;5D", keys::kCtrlLeft},
    {nullptr, "\033[1;5C", keys::kCtrlRight},
    {nullptr, "\033[5;5~", keys::kCtrlPageUp},
    {nullptr, "\033[6;5~", keys::kCtrlPageDown},
    // rxvt
    {nullptr, "\033[8^", keys::kCtrlEnd},
    {nullptr, "\033[7^", keys::kCtrlHome},
    // Home and End in both cursor-key modes and the VT220 style
    {nullptr, "\033[H", keys::kHome},
    {nullptr, "\033[F", keys::kEnd},
    {nullptr, "\033OH", keys::kHome},
    {nullptr, "\033OF", keys::kEnd},
    {nullptr, "\033[1~", keys::kHome},
    {nullptr, "\033[4~", keys::kEnd},
    {nullptr, "\033[7~", keys::kHome},
    {nullptr, "\033[8~", keys::kEnd},
    {nullptr, "\033[Z", keys::kShiftTab},
    {nullptr, "\033[3~", keys::kDelete},
    // The VT keys every xterm-like terminal sends, whichever terminfo entry
    // TERM names (tmux sends them whatever the entry says)
    {nullptr, "\033[A", keys::kUp},
    {nullptr, "\033[B", keys::kDown},
    {nullptr, "\033[C", keys::kRight},
    {nullptr, "\033[D", keys::kLeft},
    {nullptr, "\033OA", keys::kUp},
    {nullptr, "\033OB", keys::kDown},
    {nullptr, "\033OC", keys::kRight},
    {nullptr, "\033OD", keys::kLeft},
    {nullptr, "\033[2~", keys::kInsert},
    {nullptr, "\033[5~", keys::kPageUp},
    {nullptr, "\033[6~", keys::kPageDown},
    {nullptr, "\033OP", keys::kF1},
    {nullptr, "\033OQ", keys::kF2},
    {nullptr, "\033OR", keys::kF3},
    {nullptr, "\033OS", keys::kF4},
    {nullptr, "\033[11~", keys::kF1},
    {nullptr, "\033[12~", keys::kF2},
    {nullptr, "\033[13~", keys::kF3},
    {nullptr, "\033[14~", keys::kF4},
    {nullptr, "\033[15~", keys::kF4 + 1},
    {nullptr, "\033[17~", keys::kF4 + 2},
    {nullptr, "\033[18~", keys::kF4 + 3},
    {nullptr, "\033[19~", keys::kF4 + 4},
    {nullptr, "\033[20~", keys::kF4 + 5},
    {nullptr, "\033[21~", keys::kF10},
    {nullptr, "\033[23~", keys::kF11},
    {nullptr, "\033[24~", keys::kF12},
    // The keypad in application mode, which the keypad mode of terminfo
    // switches on: Enter, digits and operators are what they say.
    character("\033OM", keys::kEnter),
    character("\033Op", '0'),
    character("\033Oq", '1'),
    character("\033Or", '2'),
    character("\033Os", '3'),
    character("\033Ot", '4'),
    character("\033Ou", '5'),
    character("\033Ov", '6'),
    character("\033Ow", '7'),
    character("\033Ox", '8'),
    character("\033Oy", '9'),
    character("\033Ok", '+'),
    character("\033Om", '-'),
    character("\033Oj", '*'),
    character("\033Oo", '/'),
    character("\033On", '.'),
    character("\033Ol", ','),
    character("\033OX", '='),
    // Without NumLock: the keypad's middle key
    {nullptr, "\033OE", keys::kKeypad5},
    {nullptr, "\033[E", keys::kKeypad5},
};

}  // namespace

std::span<const ExtraKey> extraKeys() {
  return kExtraKeys;
}

std::string KeyMap::translate(bool isKeyCode, unsigned value) const {
  if (!isKeyCode) return fromCharacter(value);
  const int code = static_cast<int>(value);
  if (std::string key = fromKeyCode(code); !key.empty()) return key;
  const auto it = extra_.find(code);
  return it == extra_.end() ? std::string{} : it->second;
}

void KeyMap::addKeyCode(int code, std::string key) {
  extra_[code] = std::move(key);
}

std::string ExtraKey::key() const {
  return character != 0 ? std::string(1, character) : extended(scanCode);
}

std::string altKey(bool isKeyCode, unsigned value) {
  if (!isKeyCode) {
    if (value >= 'a' && value <= 'z') return extended(keys::kAltLetters[value - 'a']);
    if (value >= 'A' && value <= 'Z') return extended(keys::kAltLetters[value - 'A']);
    if (value >= '1' && value <= '9') return extended(keys::kAlt1 + static_cast<int>(value - '1'));
    if (value == '0') return extended(keys::kAlt0);
    if (value == '-') return extended(keys::kAltMinus);
    if (value == '=') return extended(keys::kAltEquals);
  }
  return extended(keys::kNoScanCode);
}

}  // namespace kov::terminal
