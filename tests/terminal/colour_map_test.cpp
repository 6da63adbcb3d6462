#include "platform/terminal/colour_map.h"

#include <gtest/gtest.h>

#include <set>

namespace kov::terminal {
namespace {

// Terminal (ANSI) colour numbers, to keep the cases readable.
constexpr int kBlack = 0, kRed = 1, kGreen = 2, kYellow = 3, kBlue = 4, kMagenta = 5, kCyan = 6, kWhite = 7;

TEST(ColourMap, PcColoursInTerminalOrder) {
  // PC: black blue green cyan red magenta brown grey
  const int expected[8] = {kBlack, kBlue, kGreen, kCyan, kRed, kMagenta, kYellow, kWhite};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(terminalColour(pc), expected[pc]) << "PC colour " << pc;
}

struct StyleCase {
  std::uint8_t attribute;
  CellStyle style;  // {fg, bg, bold, blink, reverse, blank}
};

void expectStyles(ColourDepth depth, std::initializer_list<StyleCase> cases) {
  for (const StyleCase& c : cases) {
    const CellStyle got = styleOf(c.attribute, depth);
    SCOPED_TRACE(testing::Message() << "attribute 0x" << std::hex << int{c.attribute});
    EXPECT_EQ(got.foreground, c.style.foreground);
    EXPECT_EQ(got.background, c.style.background);
    EXPECT_EQ(got.bold, c.style.bold);
    EXPECT_EQ(got.blink, c.style.blink);
    EXPECT_EQ(got.reverse, c.style.reverse);
    EXPECT_EQ(got.blank, c.style.blank);
  }
}

TEST(ColourMap, SixteenColours) {
  expectStyles(ColourDepth::Sixteen, {
      {0x07, {kWhite, kBlack, false, false, false, false}},
      {0x1F, {kWhite + 8, kBlue, false, false, false, false}},
      {0x4E, {kYellow + 8, kRed, false, false, false, false}},
      {0x06, {kYellow, kBlack, false, false, false, false}},
      {0x08, {kBlack + 8, kBlack, false, false, false, false}},
      {0xB1, {kBlue, kCyan, false, true, false, false}},
      // the same colour on itself stays invisible, as on the PC
      {0x11, {kBlue, kBlue, false, false, false, false}},
  });
}

TEST(ColourMap, EightColoursMakeBrightBold) {
  expectStyles(ColourDepth::Eight, {
      {0x1F, {kWhite, kBlue, true, false, false, false}},
      {0x4E, {kYellow, kRed, true, false, false, false}},
      {0x17, {kWhite, kBlue, false, false, false, false}},
      {0x08, {kBlack, kBlack, true, false, false, false}},
      {0xCE, {kYellow, kRed, true, true, false, false}},
  });
}

TEST(ColourMap, WithoutColoursPanelsStayReadable) {
  expectStyles(ColourDepth::None, {
      // plain text on the black desktop
      {0x07, {7, 0, false, false, false, false}},
      {0x0F, {7, 0, true, false, false, false}},
      // a panel: any background but black is reversed
      {0x1F, {7, 0, true, false, true, false}},
      {0x70, {7, 0, false, false, true, false}},
      {0x47, {7, 0, false, false, true, false}},
      // text in its own background colour is a bar, not text
      {0x77, {7, 0, false, false, true, true}},
      {0x00, {7, 0, false, false, false, true}},
      // bright blue on blue can be read on the PC, so here too
      {0x19, {7, 0, true, false, true, false}},
      {0x87, {7, 0, false, true, false, false}},
  });
}

TEST(ColourMap, PairsAreDistinctAndFitTheTerminal) {
  for (const auto depth : {ColourDepth::Eight, ColourDepth::Sixteen}) {
    const int foregrounds = depth == ColourDepth::Sixteen ? 16 : 8;
    std::set<int> seen;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        const int pair = pairNumber(fg, bg, depth);
        EXPECT_GE(pair, 0);
        EXPECT_LT(pair, pairsNeeded(depth));
        EXPECT_TRUE(seen.insert(pair).second) << "pair " << pair << " twice";
      }
    }
  }
  // Pair 0 is fixed at white on black with eight colours: that combination
  // must be the one on it. With sixteen it keeps the terminal's colours and
  // no cell uses it.
  EXPECT_EQ(pairNumber(kWhite, kBlack, ColourDepth::Eight), 0);
  EXPECT_EQ(pairNumber(kWhite, kBlack, ColourDepth::Sixteen), 8);
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) EXPECT_NE(pairNumber(fg, bg, ColourDepth::Sixteen), 0);
  }
  EXPECT_EQ(pairNumber(kWhite + 8, kBlue, ColourDepth::None), 0);
}

TEST(ColourMap, DepthFromTheTerminal) {
  struct Case {
    bool hasColours;
    int colours, pairs;
    ColourDepth depth;
  };
  const Case cases[] = {
      {true, 256, 65536, ColourDepth::Sixteen},
      {true, 16, 129, ColourDepth::Sixteen},
      {true, 16, 128, ColourDepth::Eight},  // pair 0 is not one of ours
      {true, 16, 64, ColourDepth::Eight},  // xterm-16color with few pairs
      {true, 8, 64, ColourDepth::Eight},   // xterm
      {true, 8, 63, ColourDepth::None},
      {true, 0, 0, ColourDepth::None},
      {false, 256, 65536, ColourDepth::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(depthFor(c.hasColours, c.colours, c.pairs), c.depth) << c.colours << " colours, " << c.pairs << " pairs";
  }
}

}  // namespace
}  // namespace kov::terminal
