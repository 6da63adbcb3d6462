#pragma once
// The one table between code-page-437 bytes and Unicode. Every byte has a
// glyph, control bytes included, so no byte from a data file can ever reach
// the terminal or the printer as a control sequence.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kov::cp437 {

// The Unicode glyph of a code-page-437 byte.
char32_t glyph(std::uint8_t byte);

// A plain-ASCII character that looks like the glyph (the base letter of an
// accented one), for terminals that cannot show it.
char asciiStandIn(std::uint8_t byte);

// The byte whose glyph is this code point, if the code page has one.
std::optional<std::uint8_t> fromCodePoint(char32_t codePoint);

// Source text (UTF-8) to code-page-437 bytes; a character the code page
// lacks becomes "?".
std::string fromUtf8(std::string_view utf8);

// Code-page-437 bytes to UTF-8, glyph by glyph.
std::string toUtf8(std::string_view bytes);

// One code point as UTF-8.
std::string encodeUtf8(char32_t codePoint);

}  // namespace kov::cp437
