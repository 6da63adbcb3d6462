#include "menu/menu_screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace kov {
namespace {

std::string trimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

MenuColours menuColours(const Suite& suite) {
  // Slot pairs chosen so that every pair differs from its neighbours in the
  // monochrome column too; the fixed monochrome scheme has its own pairs.
  static constexpr struct {
    ColourRole titleLine = monochromeAs(1, 21);
    ColourRole backdrop = monochromeAs(6, 22);
    ColourRole panel = monochromeAs(6, 19);
    ColourRole heading = monochromeAs(9, 19, {15, 0});
    ColourRole bar = monochromeAs(22, 6, {0, 7});
    ColourRole notice = monochromeAs(10, 22, {15, 0});
    ColourRole refusal = monochromeAs(9, 23, {0, 7});
  } kRoles{};
  MenuColours colours;
  colours.titleLine = colourOf(suite, kRoles.titleLine);
  colours.backdrop = colourOf(suite, kRoles.backdrop);
  colours.panel = colourOf(suite, kRoles.panel);
  colours.heading = colourOf(suite, kRoles.heading);
  colours.bar = colourOf(suite, kRoles.bar);
  colours.notice = colourOf(suite, kRoles.notice);
  colours.refusal = colourOf(suite, kRoles.refusal);
  return colours;
}

std::string cells(std::string_view utf8, std::size_t width) {
  // Converted before fitting, because an arrow or a frame character takes three bytes in UTF-8 but
  // one in code page 437, where bytes can be counted as cells.
  return fitted(cp437::fromUtf8(utf8), width);
}

std::string centred(std::string_view text, std::size_t width) {
  // Cutting first keeps the unsigned subtraction below from wrapping round. Five characters in ten
  // cells get two spaces on the left and three on the right.
  const std::string_view shown = text.substr(0, width);
  const std::size_t left = (width - shown.size()) / 2;
  return fitted(std::string(left, ' ') + std::string(shown), width);
}

void drawTitleLine(MenuState& state, std::string_view title) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  setColour(suite, menuColours(suite).titleLine);
  // The title's 46 cells and the member's 34 fill all 80 columns, so a shorter name leaves nothing
  // of a longer one behind.
  std::string line = cells("  Fitness Suite  -  " + std::string(title), 46);
  if (state.current > 0)
    line += fitted(cp437::fromUtf8(suite.titleLabel()) + suite.memberEntry.name, 34);
  else
    line += fitted("No member chosen", 34);
  screen.writeBytesAt(1, 1, line);
}

void drawMenuScreen(MenuState& state, std::string_view title) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setColour(suite, menuColours(suite).backdrop);
  screen.clear();
  drawTitleLine(state, title);
  drawNotice(state);
}

void drawKeyHelp(Suite& suite, std::string_view utf8) {
  setColour(suite, menuColours(suite).titleLine);
  suite.screen().writeBytesAt(25, 1, cells(utf8, 80));
}

void drawListFrame(Suite& suite, std::string_view title, int titleCol, std::string_view heading) {
  static constexpr PanelLine kTop[] = {
      {'a', "╔════════════════════════════════════════════════════════════════════════╗"},
      {'b', "║                                                                        ║"},
      {'a', "╟────────────────────────────────────────────────────────────────────────╢"},
  };
  const MenuColours colours = menuColours(suite);
  Screen& screen = suite.screen();
  drawPanel(suite, kListFrameRow, kListCol, kTop, {.a = colours.panel, .b = colours.heading});
  setColour(suite, colours.heading);
  screen.writeAt(kListFrameRow, titleCol, title);
  screen.writeBytesAt(kListFrameRow + 1, kListCol + 1, heading);
  setColour(suite, colours.panel);
  // Sides go on rows 5 to 19 at columns 4 and 77. The 72 cells between them are not written here,
  // so the caller has to fill or blank them.
  for (int row = kListFirstRow; row < kListBottomRow; ++row) {
    screen.writeAt(row, kListCol, "║");
    screen.writeAt(row, kListCol + static_cast<int>(kListWidth) + 1, "║");
  }
  drawListBottom(suite);
}

void drawListBottom(Suite& suite) {
  setColour(suite, menuColours(suite).panel);
  suite.screen().writeAt(kListBottomRow, kListCol,
                         "╚════════════════════════════════════════════════════════════════════════╝");
}

void drawListTitle(Suite& suite, std::string_view title) {
  const std::string fitted = cells(title, kListWidth);
  // Cut to the frame, the title keeps one blank after its last word.
  const std::string shown = fitted.substr(0, std::min(fitted.size(), fitted.find_last_not_of(' ') + 2));
  setColour(suite, menuColours(suite).heading);
  suite.screen().writeBytesAt(kListFrameRow, kListCol + 1 + static_cast<int>((kListWidth - shown.size()) / 2),
                              shown);
}

void drawNotice(MenuState& state) {
  const MenuColours colours = menuColours(state.suite);
  Screen& screen = state.suite.screen();
  setColour(state.suite, colours.backdrop);
  // The whole row is blanked first; otherwise the ends of a longer notice would stay beside a
  // shorter one.
  screen.writeAt(kNoticeRow, 1, std::string(80, ' '));
  if (state.notice.empty()) return;
  const std::string text = " " + state.notice + " ";
  setColour(state.suite, state.noticeIsRefusal ? colours.refusal : colours.notice);
  // A notice of 20 characters takes 22 cells with its spaces and starts at column 1 + 58 / 2 = 30.
  // The limit of 80 keeps the subtraction from wrapping; a longer text starts at column 1 and is
  // cut.
  screen.writeBytesAt(kNoticeRow, 1 + static_cast<int>(80 - std::min<std::size_t>(text.size(), 80)) / 2,
                      text.substr(0, 80));
}

void showNotice(MenuState& state, std::string text) {
  state.notice = std::move(text);
  state.noticeIsRefusal = false;
  drawNotice(state);
}

void showRefusal(MenuState& state, std::string text) {
  state.notice = std::move(text);
  state.noticeIsRefusal = true;
  drawNotice(state);
  beep(state.suite);
}

void clearNotice(MenuState& state) {
  if (state.notice.empty()) return;
  state.notice.clear();
  drawNotice(state);
}

std::string shownName(const MemberRecord& record) {
  std::string last = trimmedRight(record.lastName());
  std::string first = trimmedRight(record.firstName());
  if (last.empty()) return first;
  if (first.empty()) return last;
  return last + ", " + first;
}

void chooseMember(MenuState& state, int number) {
  Suite& suite = state.suite;
  // A number outside the roll, such as one from a hand-off whose record is no longer there, counts
  // as no choice.
  if (number < 1 || number > state.memberCount()) number = 0;
  state.current = number;
  if (number == 0) {
    // Resets each suite value that the other branch sets, so nothing of the previous member
    // lingers.
    suite.recordRead = false;
    suite.record = MemberRecord();
    suite.memberType = ' ';
    suite.displayName.clear();
    suite.memberEntry = {};
    return;
  }
  suite.recordRead = true;
  // This is a copy: after state.members changes, the member must be chosen again for the suite
  // values to follow.
  suite.record = state.member(number);
  suite.memberType = suite.record.typeLetter();
  suite.displayName = displayName(suite.record, Program::Menu);
  suite.memberEntry = {static_cast<std::int16_t>(number), memberEntryName(suite.displayName)};
}

}  // namespace kov
