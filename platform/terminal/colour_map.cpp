#include "platform/terminal/colour_map.h"

#include <array>

namespace kov::terminal {

int terminalColour(int pcColour) {
  // PC: black blue green cyan red magenta brown grey.
  // ANSI: black red green yellow blue magenta cyan white.
  static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[static_cast<std::size_t>(pcColour & 7)];
}

int brightness(int pcColour) {
  // The PC's colours as the monitor showed them (brown is dark yellow),
  // weighted as the eye sees them: per mille.
  const int c = pcColour & 15;
  const int on = (c & 8) != 0 ? 255 : 170;
  const int low = (c & 8) != 0 ? 85 : 0;
  const int red = (c & 4) != 0 ? on : low;
  const int green = (c & 2) != 0 ? (c == 6 ? 85 : on) : low;
  const int blue = (c & 1) != 0 ? on : low;
  return (299 * red + 587 * green + 114 * blue) / 255;
}

CellStyle styleOf(std::uint8_t attribute, ColourDepth depth) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  const bool bright = (fg & 8) != 0;
  CellStyle style;
  style.blink = (attribute & 0x80) != 0;
  switch (depth) {
    case ColourDepth::Sixteen:
      style.foreground = terminalColour(fg) + (bright ? 8 : 0);
      style.background = terminalColour(bg);
      break;
    case ColourDepth::Eight:
      style.foreground = terminalColour(fg);
      style.background = terminalColour(bg);
      style.bold = bright;
      break;
    case ColourDepth::None: {
      // Only light and dark are left: the lighter colour of the two is
      // drawn as the text, reversed when that is the background; bold when
      // it is a bright colour; underlined when the darker one is a colour
      // and not black (a panel against the desktop, blue text on a grey
      // bar against black text).
      // A bar in one colour is light or dark by itself.
      constexpr int kMiddle = 400;
      const bool reversed = fg == bg ? brightness(bg) > kMiddle : brightness(bg) > brightness(fg);
      const int lighter = reversed ? bg : fg;
      const int darker = reversed ? fg : bg;
      style.reverse = reversed;
      style.bold = lighter >= 8;
      style.underline = darker != 0 && fg != bg;
      style.blank = fg == bg;
      break;
    }
  }
  return style;
}

ColourDepth depthFor(bool hasColours, int colours) {
  if (!hasColours) return ColourDepth::None;
  if (colours >= 16) return ColourDepth::Sixteen;
  if (colours >= 8) return ColourDepth::Eight;
  return ColourDepth::None;
}

}  // namespace kov::terminal
