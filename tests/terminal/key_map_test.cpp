#include "platform/terminal/key_map.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/keys.h"

namespace kov::terminal {
namespace {

using keys::extended;

// The flag is needed because curses reports key codes and characters as plain numbers from
// overlapping ranges; value alone would not tell which of the two was meant.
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
  map.addKeyCode(0x2000, keys::CtrlEnd);
  map.addKeyCode(0x2001, keys::CtrlHome);
  map.addKeyCode(0x2002, "7");
  expectAll(map, {
                     {"Ctrl+End", true, 0x2000, keys::CtrlEnd},
                     {"Ctrl+Home", true, 0x2001, keys::CtrlHome},
                     {"a keypad digit", true, 0x2002, "7"},
                     {"a code not learned", true, 0x2003, ""},
                 });
}

TEST(KeyMap, ExtraKeysAreWellFormed) {
  std::set<std::string_view> sequences;
  for (const ExtraKey& extra : extraKeys()) {
    // Comparing the two null tests for inequality is an exclusive or: an entry names its key by
    // capability or by sequence, not by both and not by neither.
    ASSERT_NE(extra.capability == nullptr, extra.sequence == nullptr);
    // Either a PC scan code or an ordinary character, never a lone zero byte.
    if (extra.character == 0) {
      EXPECT_GT(extra.scanCode, 0);
      EXPECT_LT(extra.scanCode, 256);
    } else {
      EXPECT_EQ(extra.scanCode, 0);
    }
    // An entry with a capability has no sequence, and a string_view must not be built from a null
    // pointer.
    if (extra.sequence == nullptr) continue;
    const std::string_view sequence = extra.sequence;
    // The message leaves out the first character, so a failure does not send a live escape
    // sequence to the terminal that shows the report.
    EXPECT_EQ(sequence.front(), '\033') << sequence.substr(1);
    // insert reports false in second when the sequence is already in the set; one sequence listed
    // twice could stand for two different keys.
    EXPECT_TRUE(sequences.insert(sequence).second) << sequence.substr(1) << " listed twice";
  }
}

TEST(KeyMap, AltKeysAsThePcDeliversThem) {
  // An ignored key is still an extended key with a scan code of its own, not an empty string.
  const std::string ignored = extended(keys::kNoScanCode);
  struct AltCase {
    const char* what;
    bool isKeyCode;
    unsigned value;
    std::string pc;
  };
  // Scan codes follow the rows of the keyboard, not the alphabet: the top letter row starts with Q
  // at 16 and reaches P, nine keys on, at 25. The digits run from '1' at 120 to '9' at 128, and
  // '0' comes after them at 129, as on the keyboard.
  const AltCase cases[] = {
      {"Alt+X", false, 'x', extended(45)},
      {"Alt+Shift+X is the same key", false, 'X', extended(45)},
      {"Alt+Q, first of the top row", false, 'q', extended(16)},
      {"Alt+P", false, 'p', extended(25)},
      {"Alt+A", false, 'a', extended(30)},
      {"Alt+L", false, 'l', extended(38)},
      {"Alt+Z", false, 'z', extended(44)},
      {"Alt+M", false, 'm', extended(50)},
      {"Alt+1", false, '1', extended(120)},
      {"Alt+9", false, '9', extended(128)},
      {"Alt+0", false, '0', extended(129)},
      {"Alt+-", false, '-', extended(130)},
      {"Alt+=", false, '=', extended(131)},
      // Never the key without Alt: Alt+Enter must not act as Enter.
      {"Alt+Enter", false, '\r', ignored},
      {"Alt+Tab", false, '\t', ignored},
      {"Alt+Backspace", false, 0x7F, ignored},
      {"Alt+[", false, '[', ignored},
      {"Alt+]", false, ']', ignored},
      {"Alt+;", false, ';', ignored},
      {"Alt+space", false, ' ', ignored},
      {"Alt+e acute", false, U'é', ignored},
      {"Alt+Ctrl+S", false, 0x13, ignored},
      {"Alt+F1 sent as Esc F1", true, KEY_F(1), ignored},
      {"Alt+Up sent as Esc Up", true, KEY_UP, ignored},
  };
  for (const AltCase& c : cases) {
    const std::string key = altKey(c.isKeyCode, c.value);
    EXPECT_EQ(key, c.pc) << c.what;
    // Checked for the ignored keys as well: a plain character here would act as the key without
    // Alt.
    EXPECT_TRUE(keys::isExtended(key)) << c.what;
  }
}

// The keypad in both of its modes: what ncurses hands over (a character, a
// key code, or a sequence learned from the table of extra keys) and the PC
// key it must become.
TEST(KeyMap, KeypadInBothModes) {
  const auto learned = [](std::string_view sequence) {
    for (const ExtraKey& extra : extraKeys()) {
      if (extra.sequence != nullptr && sequence == extra.sequence) return extra.key();
    }
    return std::string{"(not learned)"};
  };
  struct SequenceCase {
    const char* sequence;
    std::string pc;
  };
  // Application mode, which keypad(TRUE) switches on.
  const SequenceCase application[] = {
      {"\033OM", "\r"},
      {"\033Op", "0"},
      {"\033Oq", "1"},
      {"\033Ou", "5"},
      {"\033Oy", "9"},
      {"\033Ok", "+"},
      {"\033Om", "-"},
      {"\033Oj", "*"},
      {"\033Oo", "/"},
      {"\033On", "."},
      // NumLock off: the navigation keys, the middle key without a use
      {"\033OA", keys::Up},
      {"\033OB", keys::Down},
      {"\033OD", keys::Left},
      {"\033OC", keys::Right},
      {"\033OH", keys::Home},
      {"\033OF", keys::End},
      {"\033[5~", keys::PageUp},
      {"\033[6~", keys::PageDown},
      {"\033[2~", extended(keys::kInsert)},
      {"\033[3~", keys::Delete},
      {"\033OE", extended(keys::kKeypad5)},
  };
  for (const SequenceCase& c : application) EXPECT_EQ(learned(c.sequence), c.pc) << c.sequence + 1;

  // Numeric mode and terminfo's own keypad names.
  expectAll(KeyMap{}, {
                          {"keypad Enter by terminfo", true, KEY_ENTER, "\r"},
                          {"keypad 7 numeric", false, '7', "7"},
                          {"keypad + numeric", false, '+', "+"},
                          {"keypad Enter numeric", false, '\r', "\r"},
                          {"keypad upper left", true, KEY_A1, keys::Home},
                          {"keypad upper right", true, KEY_A3, keys::PageUp},
                          {"keypad middle", true, KEY_B2, extended(keys::kKeypad5)},
                          {"keypad lower left", true, KEY_C1, keys::End},
                          {"keypad lower right", true, KEY_C3, keys::PageDown},
                      });
}

}  // namespace
}  // namespace kov::terminal
