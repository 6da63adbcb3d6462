#pragma once
// The display settings file kov.cnf (five text items) and the colour slots
// computed from it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kov {

struct DisplaySettings {
  std::array<std::string, 5> fields{"1", "2", "3", "3", "1"};

  static DisplaySettings defaults() { return {}; }
  // The first character of field 4 (colour scheme) and 5 (sound); a blank
  // when the field is empty.
  char schemeChar() const { return fields[3].empty() ? ' ' : fields[3][0]; }
  char soundChar() const { return fields[4].empty() ? ' ' : fields[4][0]; }
  bool soundOn() const { return soundChar() == '1'; }
  // Drawing steps that give fixed colours for the monochrome screen use them
  // only when the scheme character is exactly "3".
  bool fixedMonochrome() const { return schemeChar() == '3'; }
};

// Parses the read form; throws SuiteError(InputPastEnd) with fewer than five items.
DisplaySettings parseDisplaySettings(std::string_view text);
// The write form, one line of five quoted items ended by CR LF.
std::string formatDisplaySettings(const DisplaySettings& settings);

// 26 colour slots, numbered 1 to 26, each a PC colour number (16 and up blink).
class Palette {
 public:
  static constexpr int kSlots = 26;
  // Scheme "1" is colour scheme A, "2" scheme B, anything else monochrome.
  static Palette forScheme(char schemeChar);
  int slot(int number) const { return slots_.at(static_cast<std::size_t>(number - 1)); }

 private:
  std::array<std::int16_t, kSlots> slots_{};
};

}  // namespace kov
