// The screen and the kit every screen is drawn with.
#include "core/screen_kit.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

// Attributes hold the background in the high four bits and the foreground in the low four: 15 on 1
// is 0x1F.
TEST(Screen, WritingWrapsAtColumn80AndNeverScrolls) {
  Screen screen;
  screen.setColour(15, 1);
  screen.writeAt(1, 79, "abc");
  EXPECT_EQ(screen.charAt(1, 79), 'a');
  EXPECT_EQ(screen.charAt(1, 80), 'b');
  EXPECT_EQ(screen.charAt(2, 1), 'c');
  EXPECT_EQ(screen.row(), 2);
  EXPECT_EQ(screen.col(), 2);
  EXPECT_EQ(screen.attrAt(2, 1), 0x1F);
  // Column 80 of row 25 is the last cell. The rest of the text is dropped; it neither scrolls the
  // screen nor goes on at row 1.
  screen.writeAt(25, 79, "xyz");  // the "z" has nowhere to go
  EXPECT_EQ(screen.charAt(25, 80), 'y');
  EXPECT_EQ(screen.charAt(1, 1), ' ');
  // Colour 20 is 16 + 4: the 16 becomes the blink bit 0x80 and the 4 is red, which with background
  // 7 gives 0xF4.
  screen.setColour(20, 7);  // blinking red on grey
  screen.writeAt(3, 1, "╔═╗");
  EXPECT_EQ(screen.charAt(3, 1), 0xC9);
  EXPECT_EQ(screen.charAt(3, 2), 0xCD);
  EXPECT_EQ(screen.attrAt(3, 1), 0x80 | 0x70 | 0x04);
  // Nine bytes are three characters, since each box character takes three bytes in UTF-8 but one
  // cell on the screen.
  EXPECT_EQ(screen.rowText(3).substr(0, 9), "╔═╗");
}

TEST(Screen, RestorePutsBackTheSavedCellsAndTellsTheFrontEnd) {
  Screen screen;
  screen.setColour(14, 1);
  // Row r is filled with the letter 'a' + r % 26, so row 24 holds "y" and row 25 "z". The checks
  // below rely on this.
  for (int r = 1; r <= 25; ++r) screen.writeAt(r, 1, std::string(80, static_cast<char>('a' + r % 26)));
  const SavedCells under = screen.save(24, 79, 5, 5);  // held within the screen: 2 x 2 cells
  EXPECT_EQ(under.cells.size(), 4u);
  const Cell corner = screen.cell(25, 80);
  screen.setColour(0, 7);
  screen.writeAt(24, 79, "xy");
  screen.writeAt(25, 79, "zw");
  screen.locate(3, 3);
  const auto version = screen.version();
  screen.restore(under);
  // The version has to grow on a restore too, or a front end that watches it would miss the
  // change.
  EXPECT_GT(screen.version(), version);
  EXPECT_EQ(screen.cell(25, 80), corner);
  EXPECT_EQ(screen.bytesAt(24, 79, 2), "yy");
  EXPECT_EQ(screen.attrAt(24, 79), 0x1E);
  EXPECT_EQ(screen.charAt(24, 78), 'y');  // outside the saved cells: as written
  EXPECT_EQ(screen.row(), 3);             // the cursor and the colour stay
  EXPECT_EQ(screen.attribute(), 0x70);
}

TEST(Screen, ControlBytesFromFilesShowAsGlyphs) {
  Screen screen;
  // The length 6 is given because the text ends in a zero byte, which a plain C string would lose.
  // On the screen that byte is a blank.
  screen.writeBytesAt(1, 1, std::string("\x1b[2J\x07\x00", 6));
  EXPECT_EQ(screen.charAt(1, 1), 0x1B);
  EXPECT_EQ(screen.rowText(1).substr(0, 11), "←[2J•  ");
  for (int b = 0; b < 256; ++b) EXPECT_GE(cp437::glyph(static_cast<std::uint8_t>(b)), U' ') << b;
  EXPECT_EQ(cp437::fromUtf8("◄─┘"), "\x11\xC4\xD9");
}

TEST(ScreenKit, NumberForm) {
  EXPECT_EQ(numberForm(180), " 180 ");
  EXPECT_EQ(numberForm(0), " 0 ");
  EXPECT_EQ(numberForm(-5), "-5 ");
}

TEST(ScreenKit, ShadowOfThePrintDialog) {
  Screen screen;
  screen.setColour(7, 1);
  for (int r = 1; r <= 25; ++r) screen.writeAt(r, 1, std::string(80, '.'));
  // The panel covers rows 13 to 21 and columns 12 to 54. The shadow is two columns wide, 55 and
  // 56, on rows 14 to 21, and on row 22 it runs for 43 cells from column 14 to 56.
  drawShadow(screen, 13, 12, 43, 9);
  EXPECT_EQ(screen.charAt(13, 55), '.');
  for (int r = 14; r <= 21; ++r) {
    EXPECT_EQ(screen.bytesAt(r, 54, 4), ".  .") << r;
    EXPECT_EQ(screen.attrAt(r, 55), 0x00);
  }
  EXPECT_EQ(screen.bytesAt(22, 13, 45), "." + std::string(43, ' ') + ".");
}

TEST(ScreenKit, PanelLinesTakeTheColoursOfTheirKeys) {
  HeadlessMachine hm;
  Suite suite = test::startSuite(hm, Program::Analysis, "1");
  const PanelLine lines[] = {{'a', "first"}, {'b', "second"}, {'z', "third"}};
  // The first pair belongs to key "a" and the second to "b": 15 on 1 is 0x1F, 14 on 4 is 0x4E.
  drawPanel(suite, 5, 10, lines, PanelColours{ColourPair{15, 1}, ColourPair{14, 4}});
  EXPECT_EQ(hm.text(5, 10, 5), "first");
  EXPECT_EQ(hm.screen.attrAt(5, 10), 0x1F);
  EXPECT_EQ(hm.screen.attrAt(6, 10), 0x4E);
  EXPECT_EQ(hm.screen.attrAt(7, 10), 0x4E);  // no pair for "z": the colour stays
}

TEST(ScreenKit, FixedMonochromeColoursOnlyForSchemeThree) {
  for (const char* scheme : {"1", "3", "4", ""}) {
    HeadlessMachine hm;
    const Suite suite = test::startSuite(hm, Program::Analysis, scheme);
    const ColourPair pair = slotsOrMonochrome(suite, 9, 19);
    const ColourPair expected = std::string(scheme) == "3" ? ColourPair{7, 0} : slots(suite, 9, 19);
    EXPECT_EQ(pair, expected) << scheme;
    // A role names the same: in its slots everywhere, or with its monochrome pair.
    EXPECT_EQ(colourOf(suite, monochromeAs(9, 19)), expected) << scheme;
    EXPECT_EQ(colourOf(suite, ColourRole{9, 19}), slots(suite, 9, 19)) << scheme;
  }
}

TEST(ScreenKit, TonesOrSilentWaits) {
  HeadlessMachine on;
  Suite loud = test::startSuite(on, Program::Analysis, "1", "1");
  playTone(loud, 1500, 1, 0.9);
  ASSERT_EQ(on.speaker.tones.size(), 2u);
  EXPECT_EQ(on.speaker.tones[1].hz, 32000);
  // Lengths are in ticks of 1/18.2 second: 1 for the tone and 0.9 for the second one at 32000 Hz.
  EXPECT_NEAR(on.clock.now(), 1.9 / 18.2, 1e-9);

  HeadlessMachine off;
  Suite quiet = test::startSuite(off, Program::Analysis, "1", "0");
  playTone(quiet, 1500, 1, 0.9);
  playTone(quiet, 700, 1);
  EXPECT_TRUE(off.speaker.tones.empty());
  // With sound off the waits do not follow the ticks: the two calls take 0.2 seconds, where 2.9
  // ticks would be about 0.16.
  EXPECT_NEAR(off.clock.now(), 0.2, 1e-9);
}

TEST(ScreenKit, TimedWaitEndsAtAKeyAndLeavesIt) {
  HeadlessMachine hm;
  Suite suite = test::startSuite(hm, Program::Analysis);
  hm.keyboard.press(keys::F3, 1.5);
  timedWait(suite, 5);
  EXPECT_DOUBLE_EQ(hm.clock.now(), 1.5);
  // The wait only notices the key; it is still there for the next read. With the queue empty
  // again, the second wait runs its full two seconds, from 1.5 to 3.5.
  EXPECT_EQ(readKey(suite), keys::F3);
  timedWait(suite, 2);
  EXPECT_DOUBLE_EQ(hm.clock.now(), 3.5);
}

}  // namespace
}  // namespace kov
