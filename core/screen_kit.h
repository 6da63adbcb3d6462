#pragma once
// The means every screen is built with: colour pairs from the palette,
// panels drawn from text tables, shadows, the key-help line, tones and
// pauses, timed waits, and the number form of the screens.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/suite.h"

namespace kov {

// A resolved colour pair: PC foreground 0-31 and background 0-7.
struct ColourPair {
  int fg = 7;
  int bg = 0;
  bool operator==(const ColourPair&) const = default;
};

// Grey on black: what most colours become on the fixed monochrome scheme.
inline constexpr ColourPair kGreyOnBlack{7, 0};

// The pair of two palette slots.
ColourPair slots(const Suite& suite, int fgSlot, int bgSlot);
// The slots, or the fixed pair when the scheme is the fixed monochrome one
// (the scheme character exactly "3").
ColourPair slotsOrMonochrome(const Suite& suite, int fgSlot, int bgSlot,
                             ColourPair monochrome = kGreyOnBlack);

// A colour with a name in a screen's table: two palette slots, and the pair
// the fixed monochrome scheme shows instead (none: the slots there too).
struct ColourRole {
  int fgSlot;
  int bgSlot;
  std::optional<ColourPair> monochrome = std::nullopt;
};
// The role in monochrome: grey on black, or `pair`.
constexpr ColourRole monochromeAs(int fgSlot, int bgSlot, ColourPair pair = kGreyOnBlack) {
  return {fgSlot, bgSlot, pair};
}

ColourPair colourOf(const Suite& suite, const ColourRole& role);

void setColour(Suite& suite, ColourPair pair);
void setColour(Suite& suite, const ColourRole& role);

// One line of a panel's text table: its colour key letter and its text.
struct PanelLine {
  char key;
  std::string_view text;
};

// The colour pairs a panel gives its key letters "a" to "e"; a letter
// without a pair keeps the colour chosen before.
struct PanelColours {
  std::optional<ColourPair> a, b, c, d, e;
  std::optional<ColourPair> forKey(char key) const;
};

// Draws the lines one row each from (row, col).
void drawPanel(Suite& suite, int row, int col, std::span<const PanelLine> lines, const PanelColours& colours);

// The shadow of a pop-up panel at (row, col) of width x height, in 0 on 0:
// two blanks right of every row but the first, and the row under the panel
// from its third column to the shadow's right edge.
void drawShadow(Screen& screen, int row, int col, int width, int height);

// The Enter key as the screens show it: a small arrow into a corner.
inline constexpr std::string_view kEnterArrow = "◄─┘";

// Writes the 80-character key-help text on row 25 in the current colour.
void writeKeyHelp(Screen& screen, std::string_view text);
// 80 blanks on row 25, before a pop-up panel.
void clearKeyHelp(Screen& screen);

// A failure the member must know of (a printout or a save that did not
// happen): `text` on row 25 in black on grey, blank-padded to 80, and a beep.
void showFailureLine(Suite& suite, std::string_view text);

// A tone of `hz` for `ticks`, then a silent gap of `gapTicks`; with the sound
// off the pair becomes one silent wait of 0.1 second.
void playTone(Suite& suite, int hz, double ticks, double gapTicks = 0);
// The 0.1-second silent wait.
void silentWait(Suite& suite);
// Waits `seconds` or until a key is pressed; the key stays to be read.
void timedWait(Suite& suite, double seconds);
void beep(Suite& suite);

// Waits for the next key (blocking) and returns it.
std::string readKey(Suite& suite);

// A number as the screens show it: a blank for the sign, the digits, a
// trailing blank: " 180 ", "-5 ".
std::string numberForm(int value);

}  // namespace kov
