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

// Clears the screen and draws the title line, for the screen called `title`.
void drawMenuScreen(MenuState& state, std::string_view title);
// The title line alone: the screen's title, then the chosen member.
void drawTitleLine(MenuState& state, std::string_view title);
// The key-help line: `utf8` padded to 80 characters on row 25.
void drawKeyHelp(Suite& suite, std::string_view utf8);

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
