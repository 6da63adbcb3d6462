#include "platform/terminal/screen_painter.h"

#include <curses.h>

#include <cwchar>
#include <sstream>
#include <vector>

#include "platform/cp437.h"

namespace kov::terminal {
namespace {

constexpr int kRows = Screen::kRows;
constexpr int kCols = Screen::kCols;

std::vector<std::string> wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::string tooSmallMessage(int columns, int lines) {
  return "This suite needs a terminal of " + std::to_string(kCols) + " x " + std::to_string(kRows) +
         "; this one is " + std::to_string(columns) + " x " + std::to_string(lines) + ". Please enlarge it.";
}

ScreenPainter::ScreenPainter(const Screen& screen, bool glyphs, ColourDepth depth) : screen_(screen) {
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const char32_t glyph = cp437::glyph(byte);
    // A glyph the locale cannot show in one cell would shift the whole row.
    const bool usable = glyphs && ::wcwidth(static_cast<wchar_t>(glyph)) == 1;
    glyphs_[byte] = usable ? static_cast<wchar_t>(glyph) : static_cast<wchar_t>(cp437::asciiStandIn(byte));
  }

  // Pair 0 in the terminal's own colours (see pairNumber).
  if (depth == ColourDepth::Sixteen) use_default_colors();
  if (depth != ColourDepth::None) {
    const int foregrounds = depth == ColourDepth::Sixteen ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < foregrounds; ++fg) {
        const int pair = pairNumber(fg, bg, depth);
        if (pair != 0) init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
      }
    }
  }
  for (int a = 0; a < 256; ++a) {
    const CellStyle style = styleOf(static_cast<std::uint8_t>(a), depth);
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.blink) attributes |= A_BLINK;
    if (style.reverse) attributes |= A_REVERSE;
    styles_[static_cast<std::size_t>(a)] = {
        static_cast<std::uint32_t>(attributes),
        static_cast<short>(pairNumber(style.foreground, style.background, depth)), style.blank};
  }
  layout();
}

void ScreenPainter::layout() {
  const int lines = getmaxy(stdscr);
  const int columns = getmaxx(stdscr);
  tooSmall_ = lines < kRows || columns < kCols;
  top_ = tooSmall_ ? 0 : (lines - kRows) / 2;
  left_ = tooSmall_ ? 0 : (columns - kCols) / 2;
}

void ScreenPainter::invalidate() {
  valid_ = false;
  cursorVisibility_ = -1;
  clearok(curscr, TRUE);
}

void ScreenPainter::resized() {
  layout();
  werase(stdscr);
  valid_ = false;
  present();
}

void ScreenPainter::present() {
  // After restore the terminal is the shell's again; drawing would take it back.
  if (isendwin()) return;
  if (tooSmall_) {
    if (!valid_) drawTooSmall();
    return;
  }
  const bool cursorSame = cursorVisibility_ == (screen_.cursorShown() ? 1 : 0) &&
                          (!screen_.cursorShown() || (cursorRow_ == screen_.row() && cursorCol_ == screen_.col()));
  if (valid_ && shownVersion_ == screen_.version() && cursorSame) return;
  drawCells();
  placeCursor();
  wnoutrefresh(stdscr);
  doupdate();
}

void ScreenPainter::drawCells() {
  if (valid_ && shownVersion_ == screen_.version()) return;
  std::size_t index = 0;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col, ++index) {
      const Cell cell = screen_.cell(row, col);
      if (valid_ && cell == shown_[index]) continue;
      shown_[index] = cell;
      const Style& style = styles_[cell.attr];
      const wchar_t text[2] = {style.blank ? L' ' : glyphs_[cell.ch], L'\0'};
      cchar_t drawn;
      setcchar(&drawn, text, static_cast<attr_t>(style.attributes), style.pair, nullptr);
      // The bottom-right cell reports an error (the cursor cannot move on)
      // but is drawn all the same.
      mvwadd_wch(stdscr, top_ + row - 1, left_ + col - 1, &drawn);
    }
  }
  shownVersion_ = screen_.version();
  valid_ = true;
}

void ScreenPainter::placeCursor() {
  const int visibility = screen_.cursorShown() ? 1 : 0;
  if (visibility != cursorVisibility_) {
    curs_set(visibility);
    cursorVisibility_ = visibility;
  }
  cursorRow_ = screen_.row();
  cursorCol_ = screen_.col();
  // With the cursor hidden ncurses may leave it wherever drawing ended.
  leaveok(stdscr, visibility == 0 ? TRUE : FALSE);
  if (visibility == 1) wmove(stdscr, top_ + cursorRow_ - 1, left_ + cursorCol_ - 1);
}

void ScreenPainter::drawTooSmall() {
  const int lines = getmaxy(stdscr);
  const int columns = getmaxx(stdscr);
  werase(stdscr);
  int row = 0;
  for (const std::string& line : wrap(tooSmallMessage(columns, lines), columns)) {
    if (row >= lines) break;
    mvwaddnstr(stdscr, row++, 0, line.c_str(), columns);
  }
  curs_set(0);
  cursorVisibility_ = 0;
  leaveok(stdscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  valid_ = true;
}

}  // namespace kov::terminal
