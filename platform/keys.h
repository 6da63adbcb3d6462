#pragma once
// The PC key codes the suite tells apart: one byte for an ordinary key, a
// zero byte and the scan code for an extended key.
#include <string>

namespace kov::keys {

inline std::string extended(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

// The character a key loop looks at: the key's last byte.
inline unsigned char code(const std::string& key) {
  return key.empty() ? 0 : static_cast<unsigned char>(key.back());
}
// The one test for "is this an extended key".
inline bool isExtended(const std::string& key) {
  return key.size() == 2 && key[0] == '\0';
}

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kCtrlS = 19;
constexpr int kEsc = 27;

constexpr int kShiftTab = 15;
constexpr int kF1 = 59;
constexpr int kF2 = 60;
constexpr int kF3 = 61;
constexpr int kF10 = 68;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
constexpr int kCtrlEnd = 117;
constexpr int kCtrlHome = 119;
constexpr int kF11 = 133;
constexpr int kF12 = 134;

// Keys no step names, but which the PC delivers as keys of their own.
constexpr int kF4 = 62;       // F4 to F9 follow on: 62 to 67
constexpr int kShiftF1 = 84;  // Shift, Ctrl and Alt+F1 to F10 each run on by one
constexpr int kCtrlF1 = 94;
constexpr int kAltF1 = 104;
constexpr int kShiftF11 = 135;  // F11, then F12 one up
constexpr int kCtrlF11 = 137;
constexpr int kAltF11 = 139;
constexpr int kKeypad5 = 76;  // the keypad's middle key without NumLock
constexpr int kCtrlLeft = 115;
constexpr int kCtrlRight = 116;
constexpr int kCtrlPageDown = 118;
constexpr int kCtrlPageUp = 132;
constexpr int kCtrlUp = 141;
constexpr int kCtrlDown = 145;
constexpr int kCtrlInsert = 146;
constexpr int kCtrlDelete = 147;

// Alt with a letter: the scan code of the letter's key, A to Z.
constexpr int kAltLetters[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr int kAlt1 = 120;  // Alt+1 to Alt+9 run on to 128, Alt+0 is 129
constexpr int kAlt0 = 129;
constexpr int kAltMinus = 130;
constexpr int kAltEquals = 131;
// An extended key the PC has no scan code for (Alt with a key its keyboard
// cannot combine): delivered so that it is ignored, never read as another key.
constexpr int kNoScanCode = 0;

inline const std::string Backspace{"\x08"};
inline const std::string Tab{"\t"};
inline const std::string Enter{"\r"};
inline const std::string CtrlS{"\x13"};
inline const std::string Esc{"\x1b"};
inline const std::string ShiftTab = extended(kShiftTab);
inline const std::string F1 = extended(kF1);
inline const std::string F2 = extended(kF2);
inline const std::string F3 = extended(kF3);
inline const std::string Home = extended(kHome);
inline const std::string Up = extended(kUp);
inline const std::string PageUp = extended(kPageUp);
inline const std::string Left = extended(kLeft);
inline const std::string Right = extended(kRight);
inline const std::string End = extended(kEnd);
inline const std::string Down = extended(kDown);
inline const std::string PageDown = extended(kPageDown);
inline const std::string Delete = extended(kDelete);
inline const std::string CtrlEnd = extended(kCtrlEnd);
inline const std::string CtrlHome = extended(kCtrlHome);

}  // namespace kov::keys
