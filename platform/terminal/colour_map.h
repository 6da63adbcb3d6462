#pragma once
// How a PC attribute byte looks on a terminal. The suite speaks PC colour
// numbers everywhere; this is the one place that knows terminal colours.
#include <cstdint>

namespace kov::terminal {

enum class ColourDepth {
  None,     // monochrome: reverse, bold and underline
  Eight,    // eight colours; bright foregrounds become bold
  Sixteen,  // sixteen colours: the PC's palette as it is
};

struct CellStyle {
  int foreground = 7;  // terminal colour number (ignored without colours)
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  bool blank = false;  // draw a space: the text would be invisible anyway
  bool operator==(const CellStyle&) const = default;
};

// The terminal colour (0-7) of a PC colour (0-7).
int terminalColour(int pcColour);

// How light a PC colour (0-15) looks, 0 (black) to 1000 (white).
int brightness(int pcColour);

CellStyle styleOf(std::uint8_t attribute, ColourDepth depth);

// What a terminal with this many colours can show.
ColourDepth depthFor(bool hasColours, int colours);

}  // namespace kov::terminal
