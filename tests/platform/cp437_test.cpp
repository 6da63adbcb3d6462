// Source text to code-page-437 cells and back.
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace kov {
namespace {

TEST(Cp437, EveryGlyphComesBackAsTheFirstByteThatShowsIt) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    int first = 0;
    while (cp437::glyph(static_cast<std::uint8_t>(first)) != cp437::glyph(byte)) ++first;
    // The blank of byte 0 is the ordinary blank.
    const int expected = cp437::glyph(byte) == U' ' ? 0x20 : first;
    EXPECT_EQ(cp437::fromCodePoint(cp437::glyph(byte)), expected) << b;
    EXPECT_EQ(cp437::fromUtf8(cp437::toUtf8(std::string(1, static_cast<char>(expected)))),
              std::string(1, static_cast<char>(expected)))
        << b;
  }
  EXPECT_EQ(cp437::fromCodePoint(U'€'), std::nullopt);
  EXPECT_EQ(cp437::fromUtf8("a€╬"), "a?\xCE");
}

}  // namespace
}  // namespace kov
