#include "platform/terminal/frame_writer.h"

#include <cstring>
#include <sstream>
#include <type_traits>
#include <vector>

#include "platform/terminal/terminfo_text.h"

namespace kov::terminal {
namespace {

constexpr int kRows = Screen::kRows;
constexpr int kCols = Screen::kCols;

// Rows are compared as bytes: a cell is its two bytes and nothing else.
static_assert(std::has_unique_object_representations_v<Cell>);

constexpr int kBold = 1, kBlink = 2, kReverse = 4, kUnderline = 8;

// Farther than this, a move to row and column costs no more than a move right.
constexpr int kShortestMoveRight = 4;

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

FrameWriter::FrameWriter(const TerminalStrings& strings, ColourDepth depth, const CharsetEncoder& encode)
    : strings_(strings),
      depth_(depth),
      encode_(encode),
      clearedIsPlain_(depth == ColourDepth::None),
      skipLastCell_(strings.autoMargins && !strings.newlineGlitch) {
  for (int c = 0; c < 16; ++c)
    setForeground_[static_cast<std::size_t>(c)] = withParameters(strings_.setaf, c);
  for (int c = 0; c < 8; ++c) setBackground_[static_cast<std::size_t>(c)] = withParameters(strings_.setab, c);
}

FrameWriter::Style FrameWriter::styleFor(std::uint8_t attribute) const {
  const ColourDepth depth = depth_;
  const CellStyle cell = styleOf(attribute, depth);
  Style style;
  style.flags = (cell.bold ? kBold : 0) | (cell.blink ? kBlink : 0) | (cell.reverse ? kReverse : 0) |
                (cell.underline ? kUnderline : 0);
  style.blank = cell.blank;
  style.full = strings_.sgr0;
  if (cell.bold) style.full += strings_.bold;
  if (cell.blink) style.full += strings_.blink;
  if (cell.reverse) style.full += strings_.reverse;
  if (cell.underline) style.full += strings_.underline;
  if (depth != ColourDepth::None) {
    style.foreground = cell.foreground;
    style.background = cell.background;
    style.full += setForeground_[static_cast<std::size_t>(cell.foreground & 15)] +
                  setBackground_[static_cast<std::size_t>(cell.background & 7)];
  }
  return style;
}

void FrameWriter::resize(int lines, int columns) {
  lines_ = lines;
  columns_ = columns;
  tooSmall_ = lines_ < kRows || columns_ < kCols;
  top_ = tooSmall_ ? 0 : (lines_ - kRows) / 2;
  left_ = tooSmall_ ? 0 : (columns_ - kCols) / 2;
  forget();
}

void FrameWriter::forget() {
  valid_ = false;
  cursorVisibility_ = -1;
  current_ = kUnknown;
  at_.reset();
}

bool FrameWriter::showsCursorOf(const Screen& screen) const {
  return cursorVisibility_ == (screen.cursorShown() ? 1 : 0) &&
         (!screen.cursorShown() || (cursorRow_ == screen.row() && cursorCol_ == screen.col()));
}

std::string FrameWriter::frame(const Screen& screen) {
  std::string out;
  // A whole screen in colours is some 4 kB: grown once, not step by step.
  if (!valid_) out.reserve(8192);
  if (tooSmall_) {
    if (!valid_) drawTooSmall(out);
    return out;
  }
  const bool cellsShown = valid_ && shownVersion_ == screen.version();
  if (cellsShown && showsCursorOf(screen)) return out;
  if (!cellsShown) {
    const bool afresh = !valid_;
    if (afresh) startAfresh(out);
    paintChangedCells(out, screen, afresh);
  }
  placeCursor(out, screen);
  return out;
}

void FrameWriter::startAfresh(std::string& out) {
  out += strings_.sgr0 + strings_.clear;
  current_ = kUnknown;
  at_.reset();
}

void FrameWriter::paintChangedCells(std::string& out, const Screen& screen, bool afresh) {
  std::size_t index = 0;
  for (int row = 1; row <= kRows; ++row) {
    const auto cells = screen.rowCells(row);
    // Most frames change a few rows: an unchanged row is passed over whole.
    if (!afresh && std::memcmp(cells.data(), shown_.data() + index, cells.size_bytes()) == 0) {
      index += kCols;
      continue;
    }
    for (int col = 1; col <= kCols; ++col, ++index) {
      const Cell cell = cells[static_cast<std::size_t>(col - 1)];
      if (!afresh && cell == shown_[index]) continue;
      shown_[index] = cell;
      // Without colours the cleared screen is plain blanks already.
      if (afresh && clearedIsPlain_ && cell == Cell{}) continue;
      paintCell(out, row, col, cell);
    }
  }
  shownVersion_ = screen.version();
  valid_ = true;
}

void FrameWriter::paintCell(std::string& out, int row, int col, Cell cell) {
  const int y = top_ + row - 1;
  const int x = left_ + col - 1;
  if (skipLastCell_ && y == lines_ - 1 && x == columns_ - 1) return;
  // Most cells follow the last one written, in its style.
  if (!at_ || at_->y != y || at_->x != x) moveTo(out, y, x);
  if (current_ != cell.attr) setStyle(out, cell.attr);
  if (style(cell.attr).blank) {
    out += ' ';
  } else if (cell.ch >= 0x20 && cell.ch < 0x7F) {
    out += static_cast<char>(cell.ch);  // the code page's printable ASCII is ASCII
  } else {
    out += glyph(cell.ch);
  }
  wroteAt(y, x);
}

void FrameWriter::wroteAt(int y, int x) {
  // Written into the last column, the terminal's cursor waits to wrap, has
  // wrapped or stays, as the terminal has it: only a move to row and column
  // is sure to land where it should.
  if (x + 1 < columns_) {
    at_ = Place{y, x + 1};
  } else {
    at_.reset();
  }
}

void FrameWriter::moveTo(std::string& out, int y, int x) {
  if (at_ && at_->y == y) {
    const int gap = x - at_->x;
    if (gap == 0) return;
    if (gap > 0 && gap < kShortestMoveRight && !strings_.cuf.empty()) {
      out += withParameters(strings_.cuf, gap);
      at_->x = x;
      return;
    }
  }
  out += withParameters(strings_.cup, y, x);
  at_ = Place{y, x};
}

void FrameWriter::setStyle(std::string& out, std::uint8_t attribute) {
  if (current_ == attribute) return;
  const Style& wanted = style(attribute);
  if (current_ != kUnknown && style(static_cast<std::uint8_t>(current_)).flags == wanted.flags) {
    const Style& now = style(static_cast<std::uint8_t>(current_));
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

void FrameWriter::placeCursor(std::string& out, const Screen& screen) {
  const int visibility = screen.cursorShown() ? 1 : 0;
  if (visibility != cursorVisibility_) {
    out += visibility == 1 ? strings_.cnorm : strings_.civis;
    cursorVisibility_ = visibility;
  }
  cursorRow_ = screen.row();
  cursorCol_ = screen.col();
  if (visibility == 1) moveTo(out, top_ + cursorRow_ - 1, left_ + cursorCol_ - 1);
}

void FrameWriter::drawTooSmall(std::string& out) {
  out += strings_.sgr0 + strings_.clear + strings_.civis;
  current_ = kUnknown;
  cursorVisibility_ = 0;
  int row = 0;
  for (const std::string& line : wrap(tooSmallMessage(columns_, lines_), columns_)) {
    if (row >= lines_) break;
    out += withParameters(strings_.cup, row++, 0) + line.substr(0, static_cast<std::size_t>(columns_));
  }
  at_.reset();
  valid_ = true;
}

}  // namespace kov::terminal
