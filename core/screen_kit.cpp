#include "core/screen_kit.h"

#include <cstdlib>

namespace kov {

ColourPair slots(const Suite& suite, int fgSlot, int bgSlot) {
  return {suite.palette.slot(fgSlot), suite.palette.slot(bgSlot)};
}

ColourPair slotsOrMonochrome(const Suite& suite, int fgSlot, int bgSlot, ColourPair monochrome) {
  return suite.fixedMonochrome() ? monochrome : slots(suite, fgSlot, bgSlot);
}

ColourPair colourOf(const Suite& suite, const ColourRole& role) {
  // A role without a monochrome pair uses its slots under every scheme; the fixed pair comes in
  // only when the role has one and the scheme is the fixed monochrome one.
  if (role.monochrome) return slotsOrMonochrome(suite, role.fgSlot, role.bgSlot, *role.monochrome);
  return slots(suite, role.fgSlot, role.bgSlot);
}

void setColour(Suite& suite, ColourPair pair) {
  suite.screen().setColour(pair.fg, pair.bg);
}
void setColour(Suite& suite, const ColourRole& role) {
  setColour(suite, colourOf(suite, role));
}

std::optional<ColourPair> PanelColours::forKey(char key) const {
  switch (key) {
    case 'a':
      return a;
    case 'b':
      return b;
    case 'c':
      return c;
    case 'd':
      return d;
    case 'e':
      return e;
    default:
      return std::nullopt;
  }
}

void drawPanel(Suite& suite, int row, int col, std::span<const PanelLine> lines,
               const PanelColours& colours) {
  for (const PanelLine& line : lines) {
    if (const auto pair = colours.forKey(line.key)) setColour(suite, *pair);
    suite.screen().writeAt(row++, col, line.text);
  }
}

// For a panel at (10, 10) of 43 x 14 the blanks fill columns 53 and 54 on rows 11 to 23, then
// columns 12 to 54 on row 24.
void drawShadow(Screen& screen, int row, int col, int width, int height) {
  screen.setColour(0, 0);
  for (int r = row + 1; r < row + height; ++r) screen.writeAt(r, col + width, "  ");
  screen.writeAt(row + height, col + 2, std::string(static_cast<std::size_t>(width), ' '));
}

void writeKeyHelp(Screen& screen, std::string_view text) {
  screen.writeAt(25, 1, text);
}

void clearKeyHelp(Screen& screen) {
  screen.writeAt(25, 1, std::string(80, ' '));
}

void showFailureLine(Suite& suite, std::string_view text) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  screen.setColour(0, 7);
  std::string line(text);
  // This also cuts a longer text, so the line cannot run past column 80.
  line.resize(80, ' ');
  screen.writeAt(25, 1, line);
  beep(suite);
}

void playTone(Suite& suite, int hz, double ticks, double gapTicks) {
  if (!suite.soundOn()) {
    silentWait(suite);
    return;
  }
  suite.machine.speaker.tone(hz, ticks);
  // The gap is itself a tone, at a pitch above human hearing, so the speaker does the timing of
  // both parts.
  if (gapTicks > 0) suite.machine.speaker.tone(32000, gapTicks);
}

void silentWait(Suite& suite) {
  suite.machine.clock.sleep(0.1);
}

void timedWait(Suite& suite, double seconds) {
  suite.machine.keyboard.waitForKey(seconds);
}

void beep(Suite& suite) {
  suite.machine.speaker.beep();
}

std::string readKey(Suite& suite) {
  return suite.machine.keyboard.readKey();
}

std::string numberForm(int value) {
  // The sign is written apart from the digits so that zero and positive numbers get a blank in its
  // place: 0 gives " 0 ".
  const std::string digits = std::to_string(std::abs(value));
  return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace kov
