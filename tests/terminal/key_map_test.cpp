#include "platform/terminal/key_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/keys.h"

namespace kov::terminal {
namespace {

using keys::extended;

struct KeyCase {
  const char* what;
  bool isKeyCode;
  unsigned value;
  std::string pc;
};

void expectAll(const KeyMap& map, std::initializer_list<KeyCase> cases) {
  for (const KeyCase& c : cases) EXPECT_EQ(map.translate(c.isKeyCode, c.value), c.pc) << c.what;
}

TEST(KeyMap, KeyCodes) {
  expectAll(KeyMap{}, {
      {"Enter", true, KEY_ENTER, "\r"},
      {"Backspace", true, KEY_BACKSPACE, "\b"},
      {"Shift+Tab", true, KEY_BTAB, extended(15)},
      {"F1", true, KEY_F(1), extended(59)},
      {"F10", true, KEY_F(10), extended(68)},
      {"F11", true, KEY_F(11), extended(133)},
      {"F12", true, KEY_F(12), extended(134)},
      {"Shift+F1", true, KEY_F(13), extended(84)},
      {"Shift+F12", true, KEY_F(24), extended(136)},
      {"Ctrl+F10", true, KEY_F(34), extended(103)},
      {"Alt+F1", true, KEY_F(49), extended(104)},
      {"Ctrl+Shift+F1 has no PC code", true, KEY_F(37), ""},
      {"Home", true, KEY_HOME, extended(71)},
      {"Find (VT220 Home)", true, KEY_FIND, extended(71)},
      {"keypad upper left", true, KEY_A1, extended(71)},
      {"End", true, KEY_END, extended(79)},
      {"home-down", true, KEY_LL, extended(79)},
      {"Select (VT220 End)", true, KEY_SELECT, extended(79)},
      {"Up", true, KEY_UP, extended(72)},
      {"Down", true, KEY_DOWN, extended(80)},
      {"Left", true, KEY_LEFT, extended(75)},
      {"Right", true, KEY_RIGHT, extended(77)},
      {"PageUp", true, KEY_PPAGE, extended(73)},
      {"PageDown", true, KEY_NPAGE, extended(81)},
      {"Insert", true, KEY_IC, extended(82)},
      {"Delete", true, KEY_DC, extended(83)},
      {"mouse", true, KEY_MOUSE, ""},
      {"resize", true, KEY_RESIZE, ""},
      {"unknown code", true, 0x2345, ""},
  });
}

TEST(KeyMap, Characters) {
  expectAll(KeyMap{}, {
      {"carriage return", false, '\r', "\r"},
      {"line feed is Enter too", false, '\n', "\r"},
      {"Tab", false, '\t', "\t"},
      {"Ctrl+H", false, 0x08, "\b"},
      {"DEL is Backspace", false, 0x7F, "\b"},
      {"Esc", false, 0x1B, "\x1b"},
      {"Ctrl+S", false, 0x13, "\x13"},
      {"Ctrl+C", false, 0x03, "\x03"},
      {"Ctrl+Z", false, 0x1A, "\x1a"},
      {"Ctrl+Q", false, 0x11, "\x11"},
      {"Ctrl+@ would be half a key", false, 0x00, ""},
      {"letter", false, 'a', "a"},
      {"space", false, ' ', " "},
      {"tilde", false, '~', "~"},
      {"e acute", false, U'é', "\x82"},
      {"pound", false, U'£', "\x9c"},
      {"box corner", false, U'╔', "\xc9"},
      {"no such glyph", false, U'€', ""},
      {"C1 control", false, 0x9B, ""},
      {"glyph of a control byte", false, U'☺', ""},
      {"glyph of DEL", false, U'⌂', ""},
  });
}

TEST(KeyMap, KeysLearnedAtRunTime) {
  KeyMap map;
  map.addKeyCode(0x2000, keys::kCtrlEnd);
  map.addKeyCode(0x2001, keys::kCtrlHome);
  expectAll(map, {
      {"Ctrl+End", true, 0x2000, keys::CtrlEnd},
      {"Ctrl+Home", true, 0x2001, keys::CtrlHome},
      {"a code not learned", true, 0x2002, ""},
  });
}

TEST(KeyMap, ExtraKeysAreWellFormed) {
  std::set<std::string_view> sequences;
  for (const ExtraKey& extra : extraKeys()) {
    ASSERT_NE(extra.capability == nullptr, extra.sequence == nullptr);
    EXPECT_GT(extra.scanCode, 0);
    EXPECT_LT(extra.scanCode, 256);
    if (extra.sequence == nullptr) continue;
    const std::string_view sequence = extra.sequence;
    EXPECT_EQ(sequence.front(), '\033') << sequence.substr(1);
    EXPECT_TRUE(sequences.insert(sequence).second) << sequence.substr(1) << " listed twice";
  }
}

}  // namespace
}  // namespace kov::terminal
