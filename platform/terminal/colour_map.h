#pragma once
// How a PC attribute byte looks on a terminal. The suite speaks PC colour
// numbers everywhere; this is the one place that knows terminal colours.
#include <cstdint>

namespace kov::terminal {

enum class ColourDepth {
  None,     // monochrome: reverse and bold only
  Eight,    // eight colours; bright foregrounds become bold
  Sixteen,  // sixteen colours: the PC's palette as it is
};

struct CellStyle {
  int foreground = 7;  // terminal colour number (ignored without colours)
  int background = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool blank = false;  // draw a space: the text would be invisible anyway
  bool operator==(const CellStyle&) const = default;
};

// The terminal colour (0-7) of a PC colour (0-7).
int terminalColour(int pcColour);

CellStyle styleOf(std::uint8_t attribute, ColourDepth depth);

// The colour pair of a terminal foreground/background; 0 without colours.
// Sixteen colours use pairs from 1 up and leave pair 0 to the terminal's
// default colours; with eight, pair 0 (white on black, unchangeable) is
// white on black's and the others fill 1 and up.
int pairNumber(int foreground, int background, ColourDepth depth);
// How many pairs the depth needs, pair 0 among them.
int pairsNeeded(ColourDepth depth);

// What a terminal with this many colours and pairs can show.
ColourDepth depthFor(bool hasColours, int colours, int pairs);

}  // namespace kov::terminal
