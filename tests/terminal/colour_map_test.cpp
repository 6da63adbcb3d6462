#include "platform/terminal/colour_map.h"

#include <gtest/gtest.h>

#include <utility>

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

struct MonoCase {
  std::uint8_t attribute;
  const char* what;
  bool bold, blink, reverse, underline, blank;
};

TEST(ColourMap, WithoutColoursLightAndDarkDecide) {
  const MonoCase cases[] = {
      {0x07, "plain text on the black desktop", false, false, false, false, false},
      {0x0F, "bright text", true, false, false, false, false},
      {0x17, "a panel: grey on blue", false, false, false, true, false},
      {0x1F, "a heading in it: white on blue", true, false, false, true, false},
      {0x70, "a selection bar: black on grey", false, false, true, false, false},
      {0x71, "blue on grey", false, false, true, true, false},
      {0x30, "black on cyan", false, false, true, false, false},
      {0x3C, "light red on cyan: the red is lighter", true, false, false, true, false},
      {0x47, "grey on red", false, false, false, true, false},
      {0x40, "black on red: the text black as on a grey bar", false, false, true, false, false},
      {0x19, "bright blue on blue can be read on the PC, so here too", true, false, false, true, false},
      {0x87, "blinking", false, true, false, false, false},
      {0x9F, "blinking white on blue", true, true, false, true, false},
      // text in its own background colour is a bar, light or dark
      {0x77, "grey bar", false, false, true, false, true},
      {0x33, "cyan bar", false, false, true, false, true},
      {0x11, "blue bar", false, false, false, false, true},
      {0x00, "black on black", false, false, false, false, true},
  };
  for (const MonoCase& c : cases) {
    const CellStyle got = styleOf(c.attribute, ColourDepth::None);
    EXPECT_EQ(got.bold, c.bold) << c.what;
    EXPECT_EQ(got.blink, c.blink) << c.what;
    EXPECT_EQ(got.reverse, c.reverse) << c.what;
    EXPECT_EQ(got.underline, c.underline) << c.what;
    EXPECT_EQ(got.blank, c.blank) << c.what;
  }
}

TEST(ColourMap, WithoutColoursNeighboursStillDiffer) {
  // Pairs the screens of the suite draw side by side in colour scheme A.
  const std::pair<std::uint8_t, std::uint8_t> neighbours[] = {
      {0x17, 0x70},  // menu panel and its selection bar
      {0x17, 0x07},  // panel and desktop
      {0x17, 0x1F},  // panel text and heading
      {0x70, 0x71},  // title line and a blue entry on it
      {0x47, 0x40},  // warning box frame and its text
      {0x30, 0x3C},  // the form and its highlighted edge
      {0x4F, 0x47},  // refusal and box
      {0x0E, 0x07},  // a notice on the desktop
  };
  for (const auto& [a, b] : neighbours) {
    EXPECT_NE(styleOf(a, ColourDepth::None), styleOf(b, ColourDepth::None))
        << std::hex << int{a} << " and " << int{b} << " look the same";
  }
}

TEST(ColourMap, DepthFromTheTerminal) {
  struct Case {
    bool hasColours;
    int colours;
    ColourDepth depth;
  };
  const Case cases[] = {
      {true, 256, ColourDepth::Sixteen}, {true, 16, ColourDepth::Sixteen},
      {true, 8, ColourDepth::Eight},  // xterm
      {true, 0, ColourDepth::None},      {false, 256, ColourDepth::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(depthFor(c.hasColours, c.colours), c.depth) << c.colours << " colours";
}

}  // namespace
}  // namespace kov::terminal
