#include "platform/terminal/screen_painter.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <vector>

#include "platform/terminal/glyph_text.h"
#include "platform/terminal/terminfo_text.h"

namespace kov::terminal {
namespace {

constexpr int kRows = Screen::kRows;
constexpr int kCols = Screen::kCols;

constexpr int kBold = 1, kBlink = 2, kReverse = 4, kUnderline = 8;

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

// A terminfo string ready to be written straight to the terminal.
std::string capability(const char* name) {
  return withoutPadding(terminfoString(name));
}

}  // namespace

std::string tooSmallMessage(int columns, int lines) {
  return "This suite needs a terminal of " + std::to_string(kCols) + " x " + std::to_string(kRows) +
         "; this one is " + std::to_string(columns) + " x " + std::to_string(lines) + ". Please enlarge it.";
}

ScreenPainter::ScreenPainter(const Screen& screen, ColourDepth depth)
    : screen_(screen), clearedIsPlain_(depth == ColourDepth::None) {
  for (int b = 0; b < 256; ++b)
    glyphs_[static_cast<std::size_t>(b)] = glyphText(static_cast<std::uint8_t>(b), inLocaleCharset);

  cup_ = capability("cup");
  cuf_ = capability("cuf");
  sgr0_ = capability("sgr0");
  clear_ = capability("clear");
  civis_ = capability("civis");
  cnorm_ = capability("cnorm");
  skipLastCell_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  const std::string setaf = capability("setaf");
  const std::string setab = capability("setab");
  for (int c = 0; c < 16; ++c) setForeground_[static_cast<std::size_t>(c)] = withParameters(setaf, c);
  for (int c = 0; c < 8; ++c) setBackground_[static_cast<std::size_t>(c)] = withParameters(setab, c);
  const std::string bold = capability("bold");
  const std::string blink = capability("blink");
  const std::string reverse = capability("rev");
  const std::string underline = capability("smul");

  for (int a = 0; a < 256; ++a) {
    const CellStyle cell = styleOf(static_cast<std::uint8_t>(a), depth);
    Style& style = styles_[static_cast<std::size_t>(a)];
    style.flags = (cell.bold ? kBold : 0) | (cell.blink ? kBlink : 0) | (cell.reverse ? kReverse : 0) |
                  (cell.underline ? kUnderline : 0);
    style.blank = cell.blank;
    style.full = sgr0_;
    if (cell.bold) style.full += bold;
    if (cell.blink) style.full += blink;
    if (cell.reverse) style.full += reverse;
    if (cell.underline) style.full += underline;
    if (depth != ColourDepth::None) {
      style.foreground = cell.foreground;
      style.background = cell.background;
      style.full += setForeground_[static_cast<std::size_t>(cell.foreground & 15)] +
                    setBackground_[static_cast<std::size_t>(cell.background & 7)];
    }
  }
  // ncurses has the terminal in its modes and its own output sent; from
  // here on it sends nothing but what reading keys needs.
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  layout();
}

void ScreenPainter::layout() {
  lines_ = getmaxy(stdscr);
  columns_ = getmaxx(stdscr);
  tooSmall_ = lines_ < kRows || columns_ < kCols;
  top_ = tooSmall_ ? 0 : (lines_ - kRows) / 2;
  left_ = tooSmall_ ? 0 : (columns_ - kCols) / 2;
}

void ScreenPainter::invalidate() {
  valid_ = false;
  cursorVisibility_ = -1;
  current_ = kUnknown;
  cursorY_ = cursorX_ = -1;
}

void ScreenPainter::resized() {
  // ncurses' window has the new size; let it settle its own idea of the
  // screen now rather than at the next read, over ours. It believes the
  // attributes plain, so they must be.
  send(sgr0_);
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  layout();
  invalidate();
  present();
}

void ScreenPainter::send(const std::string& out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; reading keys will say so
    done += static_cast<std::size_t>(n);
  }
}

void ScreenPainter::moveTo(std::string& out, int y, int x) {
  if (y == cursorY_ && x == cursorX_) return;
  const int gap = x - cursorX_;
  if (y == cursorY_ && gap > 0 && gap < 4 && !cuf_.empty()) {
    out += withParameters(cuf_, gap);
  } else {
    out += withParameters(cup_, y, x);
  }
  cursorY_ = y;
  cursorX_ = x;
}

void ScreenPainter::setStyle(std::string& out, std::uint8_t attribute) {
  if (current_ == attribute) return;
  const Style& wanted = styles_[attribute];
  if (current_ != kUnknown && styles_[static_cast<std::size_t>(current_)].flags == wanted.flags) {
    const Style& now = styles_[static_cast<std::size_t>(current_)];
    // Only the colours change: set the one that differs.
    if (wanted.foreground != now.foreground)
      out += setForeground_[static_cast<std::size_t>(wanted.foreground & 15)];
    if (wanted.background != now.background)
      out += setBackground_[static_cast<std::size_t>(wanted.background & 7)];
  } else {
    out += wanted.full;
  }
  current_ = attribute;
}

void ScreenPainter::present() {
  // After restore the terminal is the shell's again; drawing would take it back.
  if (isendwin()) return;
  std::string out;
  if (tooSmall_) {
    if (!valid_) drawTooSmall(out);
    send(out);
    return;
  }
  const bool cursorSame =
      cursorVisibility_ == (screen_.cursorShown() ? 1 : 0) &&
      (!screen_.cursorShown() || (cursorRow_ == screen_.row() && cursorCol_ == screen_.col()));
  if (valid_ && shownVersion_ == screen_.version() && cursorSame) return;

  if (!valid_) {
    out += sgr0_ + clear_;
    current_ = kUnknown;
    cursorY_ = cursorX_ = -1;
  }
  if (!valid_ || shownVersion_ != screen_.version()) {
    std::size_t index = 0;
    for (int row = 1; row <= kRows; ++row) {
      for (int col = 1; col <= kCols; ++col, ++index) {
        const Cell cell = screen_.cell(row, col);
        if (valid_ && cell == shown_[index]) continue;
        // Without colours the cleared screen is plain blanks already.
        if (!valid_ && clearedIsPlain_ && cell == Cell{}) {
          shown_[index] = cell;
          continue;
        }
        const int y = top_ + row - 1;
        const int x = left_ + col - 1;
        if (skipLastCell_ && y == lines_ - 1 && x == columns_ - 1) continue;
        shown_[index] = cell;
        moveTo(out, y, x);
        setStyle(out, cell.attr);
        out += styles_[cell.attr].blank ? std::string(" ") : glyphs_[cell.ch];
        // At the right margin the terminal's cursor waits to wrap: place it anew.
        cursorX_ = x + 1 < columns_ ? x + 1 : -1;
      }
    }
    shownVersion_ = screen_.version();
    valid_ = true;
  }
  placeCursor(out);
  send(out);
}

void ScreenPainter::placeCursor(std::string& out) {
  const int visibility = screen_.cursorShown() ? 1 : 0;
  if (visibility != cursorVisibility_) {
    out += visibility == 1 ? cnorm_ : civis_;
    cursorVisibility_ = visibility;
  }
  cursorRow_ = screen_.row();
  cursorCol_ = screen_.col();
  if (visibility == 1) moveTo(out, top_ + cursorRow_ - 1, left_ + cursorCol_ - 1);
}

void ScreenPainter::drawTooSmall(std::string& out) {
  out += sgr0_ + clear_ + civis_;
  current_ = kUnknown;
  cursorVisibility_ = 0;
  int row = 0;
  for (const std::string& line : wrap(tooSmallMessage(columns_, lines_), columns_)) {
    if (row >= lines_) break;
    out += withParameters(cup_, row++, 0) + line.substr(0, static_cast<std::size_t>(columns_));
  }
  cursorY_ = cursorX_ = -1;
  valid_ = true;
}

}  // namespace kov::terminal
