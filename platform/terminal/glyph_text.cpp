#include "platform/terminal/glyph_text.h"

#include <climits>
#include <cwchar>

#include "platform/cp437.h"

namespace kov::terminal {

std::string glyphText(std::uint8_t byte, const CharsetEncoder& encode) {
  const char32_t glyph = cp437::glyph(byte);
  if (glyph >= 0x20 && glyph < 0x7F) return std::string(1, static_cast<char>(glyph));
  if (auto text = encode(glyph)) return *text;
  return std::string(1, cp437::asciiStandIn(byte));
}

std::optional<std::string> inLocaleCharset(char32_t character) {
  const auto wide = static_cast<wchar_t>(character);
  // A glyph that does not fill exactly one cell would shift the whole row.
  if (::wcwidth(wide) != 1) return std::nullopt;
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t length = std::wcrtomb(bytes, wide, &state);
  if (length == static_cast<std::size_t>(-1) || length == 0) return std::nullopt;
  return std::string(bytes, length);
}

}  // namespace kov::terminal
