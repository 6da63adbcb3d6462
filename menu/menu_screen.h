#pragma once
// The frame every menu screen shares: the title line with the chosen
// member, the backdrop, the notice row and the key-help line, in colours
// that hold up in both colour schemes and on a monochrome screen.
#include <string>
#include <string_view>

#include "core/screen_kit.h"
#include "menu/menu_state.h"

namespace kov {

struct MenuColours {
  ColourPair titleLine;  // rows 1 and 25
  ColourPair backdrop;   // rows 2 to 24 around the panels
  ColourPair panel;      // frames and plain text in panels
  ColourPair heading;    // panel headings and values
  ColourPair bar;        // the line the member points at, and entry boxes
  ColourPair notice;     // what an action reports
  ColourPair refusal;    // what was refused
};

MenuColours menuColours(const Suite& suite);

inline constexpr int kNoticeRow = 22;
// The most a notice says: the row less a blank either side.
inline constexpr std::size_t kNoticeCells = 78;

// Clears the screen and draws the title line, for the screen called `title`.
void drawMenuScreen(MenuState& state, std::string_view title);
// The title line alone: the screen's title, then the chosen member.
void drawTitleLine(MenuState& state, std::string_view title);
// The key-help line: `utf8` padded to 80 characters on row 25.
void drawKeyHelp(Suite& suite, std::string_view utf8);

// The framed list the members and the history show: `title` on its top
// edge at column `titleCol`, `heading` (code page 437, kListWidth cells) on
// the line under it, and the sides of kListLines lines from kListFirstRow
// down, whose text goes at column kListCol + 1.
inline constexpr int kListFrameRow = 2;
inline constexpr int kListCol = 4;
inline constexpr int kListFirstRow = 5;
inline constexpr int kListLines = 15;
inline constexpr int kListBottomRow = kListFirstRow + kListLines;
inline constexpr std::size_t kListWidth = 72;
void drawListFrame(Suite& suite, std::string_view title, int titleCol, std::string_view heading);
// The frame's bottom edge alone, in the panel's colour (for a screen that
// writes a count on it).
void drawListBottom(Suite& suite);
// `title` (UTF-8, cut to the frame) centred on the frame's top edge.
void drawListTitle(Suite& suite, std::string_view title);

// The notice row, centred; blank when there is no notice.
void drawNotice(MenuState& state);
// Reports the outcome of an action; a refusal beeps.
void showNotice(MenuState& state, std::string text);
void showRefusal(MenuState& state, std::string text);
// Called on the next key: the notice has been read.
void clearNotice(MenuState& state);

// Text cut or padded to `width` code-page-437 cells (source text is UTF-8).
std::string cells(std::string_view utf8, std::size_t width);
// `text` (code page 437) centred in `width` cells.
std::string centred(std::string_view text, std::size_t width);

// Makes member `number` (0: none) the chosen one, with the names the title
// line shows.
void chooseMember(MenuState& state, int number);
// The chosen member's name as people read it: "Smith, Anna".
std::string shownName(const MemberRecord& record);

}  // namespace kov
