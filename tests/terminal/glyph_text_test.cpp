#include "platform/terminal/glyph_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>

#include "platform/cp437.h"

namespace kov::terminal {
namespace {

std::optional<std::string> latin1(char32_t c) {
  if (c >= 0xA0 && c <= 0xFF) return std::string(1, static_cast<char>(c));
  return std::nullopt;
}
std::optional<std::string> asciiOnly(char32_t) {
  return std::nullopt;
}

TEST(GlyphText, EveryGlyphHasAnAsciiLookAlike) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const char standIn = cp437::asciiStandIn(byte);
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b << " "
                                    << cp437::toUtf8(std::string(1, char(b))));
    EXPECT_GE(standIn, 0x20);
    EXPECT_LT(standIn, 0x7F);
    if (b >= 0x20 && b < 0x7F) {
      EXPECT_EQ(standIn, b);
    }
    // "?" only for itself and its upside-down twin: never a glyph lost.
    if (standIn == '?') {
      EXPECT_TRUE(b == '?' || b == 0xA8);
    }
    if (b >= 0x80 && b <= 0xA5) {
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(standIn))) << standIn;
    }
    if (b >= 0xB3 && b <= 0xDA) {
      EXPECT_NE(std::string("|-+").find(standIn), std::string::npos) << standIn;
    }
  }
}

TEST(GlyphText, LookAlikes) {
  const std::pair<std::uint8_t, char> cases[] = {
      {0x81, 'u'}, {0x9A, 'U'}, {0x82, 'e'}, {0x80, 'C'}, {0xA4, 'n'}, {0xE1, 'B'},  // ü Ü é Ç ñ ß
      {0xC9, '+'}, {0xBB, '+'}, {0xCD, '-'}, {0xC4, '-'}, {0xBA, '|'}, {0xB3, '|'},  // ╔ ╗ ═ ─ ║ │
      {0xDF, '#'}, {0xDB, '#'}, {0xB0, '#'},                                         // ▀ █ ░
      {0xFB, 'v'}, {0x11, '<'}, {0x10, '>'}, {0x18, '^'}, {0x19, 'v'}, {0xF8, 'o'},  // √ ◄ ► ↑ ↓ °
      {0xF1, '+'}, {0xF2, '>'}, {0xF3, '<'}, {0xFD, '2'}, {0x00, ' '}, {0xFF, ' '},  // ± ≥ ≤ ²
  };
  for (const auto& [byte, standIn] : cases) EXPECT_EQ(cp437::asciiStandIn(byte), standIn) << int{byte};
}

TEST(GlyphText, WhatTheCharsetHoldsIsShownAsItself) {
  struct Case {
    std::uint8_t byte;
    std::string latin1, ascii;
  };
  const Case cases[] = {
      {'A', "A", "A"},     {0x81, "\xFC", "u"},  // ü: Latin-1 has it
      {0x9A, "\xDC", "U"}, {0xE1, "\xDF", "B"},  // ß
      {0xF8, "\xB0", "o"},                       // °
      {0xC9, "+", "+"},                          // ╔: no Latin-1 glyph
      {0xFB, "v", "v"},                          // √
      {0x0F, "*", "*"},                          // ☼
  };
  for (const Case& c : cases) {
    EXPECT_EQ(glyphText(c.byte, latin1), c.latin1) << int{c.byte};
    EXPECT_EQ(glyphText(c.byte, asciiOnly), c.ascii) << int{c.byte};
  }
}

TEST(GlyphText, TheLocaleDecides) {
  // Copied into a string because a later setlocale call may overwrite the text this one returns.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  EXPECT_EQ(glyphText(0x81, inLocaleCharset), "ü");
  EXPECT_EQ(glyphText(0xC9, inLocaleCharset), "╔");
  std::setlocale(LC_CTYPE, "C");
  EXPECT_EQ(glyphText(0x81, inLocaleCharset), "u");
  EXPECT_EQ(glyphText(0xC9, inLocaleCharset), "+");
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace kov::terminal
