#include "core/settings.h"

#include "core/items.h"
#include "platform/errors.h"

namespace kov {
namespace {

using Column = std::array<std::int16_t, Palette::kSlots>;

constexpr Column kSchemeA = {0,  1, 3,  11, 9,  7, 12, 4, 15, 14, 10, 31, 2,
                             16, 6, 23, 20, 16, 1, 3,  7, 0,  4,  6,  2,  5};
constexpr Column kSchemeB = {0,  1, 3,  11, 9,  7, 1, 1, 15, 14, 10, 31, 2,
                             16, 6, 23, 17, 16, 4, 6, 7, 0,  1,  6,  2,  5};
constexpr Column kMonochrome = {0,  0, 0,  0,  0,  0, 0, 0, 0, 0, 0, 16, 0,
                                16, 0, 16, 16, 16, 7, 7, 7, 7, 7, 7, 7,  7};

}  // namespace

DisplaySettings parseDisplaySettings(std::string_view text) {
  const auto items = splitItems(text);
  // Items after the fifth are ignored; fewer than five are refused before a field is filled.
  if (items.size() < 5) throw SuiteError(Failure::InputPastEnd, "kov.cnf");
  DisplaySettings settings;
  for (std::size_t k = 0; k < 5; ++k) settings.fields[k] = items[k];
  return settings;
}

std::string formatDisplaySettings(const DisplaySettings& settings) {
  std::string line;
  for (std::size_t k = 0; k < 5; ++k) {
    if (k > 0) line += ",";
    line += quotedItem(settings.fields[k]);
  }
  return line + "\r\n";
}

Palette Palette::forScheme(char schemeChar) {
  Palette palette;
  // The blank that schemeChar gives for an empty field also ends in the monochrome table.
  palette.slots_ = schemeChar == '1' ? kSchemeA : schemeChar == '2' ? kSchemeB : kMonochrome;
  return palette;
}

}  // namespace kov
