#pragma once
// The PC key codes the suite tells apart: one byte for an ordinary key, a
// zero byte and the scan code for an extended key.
#include <string>

namespace kov::keys {

inline std::string extended(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

// The character a key loop looks at: the key's last byte.
inline unsigned char code(const std::string& key) {
  return key.empty() ? 0 : static_cast<unsigned char>(key.back());
}
inline bool isExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }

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
