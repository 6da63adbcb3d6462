#pragma once
// The bytes the terminal is sent for each code-page-437 glyph.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kov::terminal {

// The bytes of one character in the terminal's character set, if it has
// the character and shows it in one cell.
using CharsetEncoder = std::function<std::optional<std::string>(char32_t)>;

// The glyph itself where the character set holds it, else its ASCII
// look-alike.
std::string glyphText(std::uint8_t byte, const CharsetEncoder& encode);

// Encodes in the character set of the locale in force (LC_CTYPE).
std::optional<std::string> inLocaleCharset(char32_t character);

}  // namespace kov::terminal
