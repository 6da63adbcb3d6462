#include "platform/terminal/colour_map.h"

#include <array>

namespace kov::terminal {

int terminalColour(int pcColour) {
  // PC: black blue green cyan red magenta brown grey.
  // ANSI: black red green yellow blue magenta cyan white.
  static constexpr std::array<int, 8> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[static_cast<std::size_t>(pcColour & 7)];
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
    case ColourDepth::None:
      // Panels stand out from the black desktop by being reversed; text that
      // is drawn in its own background colour is a bar, not text.
      style.reverse = bg != 0;
      style.bold = bright;
      style.blank = fg == bg;
      break;
  }
  return style;
}

namespace {

int foregroundCount(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Sixteen: return 16;
    case ColourDepth::Eight: return 8;
    case ColourDepth::None: break;
  }
  return 0;
}

}  // namespace

int pairNumber(int foreground, int background, ColourDepth depth) {
  const int count = foregroundCount(depth);
  if (count == 0) return 0;
  const int index = (background & 7) * count + (foreground & (count - 1));
  // With sixteen colours pair 0 keeps the terminal's own colours, which
  // ncurses returns to after every update: one short reset, no colours
  // set again. Eight-colour terminals often have 64 pairs only, so there
  // white on black takes pair 0.
  if (depth == ColourDepth::Sixteen) return index + 1;
  constexpr int kWhiteOnBlack = 7;
  if (index == kWhiteOnBlack) return 0;
  return index < kWhiteOnBlack ? index + 1 : index;
}

int pairsNeeded(ColourDepth depth) { return 8 * foregroundCount(depth) + (depth == ColourDepth::Sixteen ? 1 : 0); }

ColourDepth depthFor(bool hasColours, int colours, int pairs) {
  if (!hasColours) return ColourDepth::None;
  if (colours >= 16 && pairs >= pairsNeeded(ColourDepth::Sixteen)) return ColourDepth::Sixteen;
  if (colours >= 8 && pairs >= pairsNeeded(ColourDepth::Eight)) return ColourDepth::Eight;
  return ColourDepth::None;
}

}  // namespace kov::terminal
