#include "platform/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace kov {

std::uint8_t makeAttribute(int foreground, int background) {
  const int fg = foreground & 0x0F;
  // Blink moves from bit 4 to bit 7: foreground 30 on background 1 gives 0x0E | 0x10 | 0x80 =
  // 0x9E.
  const int blink = (foreground & 0x10) ? 0x80 : 0;
  const int bg = (background & 0x07) << 4;
  return static_cast<std::uint8_t>(fg | bg | blink);
}

void Screen::setColour(int foreground, int background) {
  attr_ = makeAttribute(foreground, background);
}

void Screen::locate(int row, int col) {
  row = std::clamp(row, 1, kRows);
  col = std::clamp(col, 1, kCols);
  cursor_ = (row - 1) * kCols + (col - 1);
  ++version_;
}

int Screen::row() const {
  return std::min(cursor_, kCells - 1) / kCols + 1;
}
int Screen::col() const {
  return cursor_ >= kCells ? kCols : cursor_ % kCols + 1;
}

void Screen::writeByte(std::uint8_t byte) {
  if (cursor_ >= kCells) return;
  cells_[static_cast<std::size_t>(cursor_)] = Cell{byte, attr_};
  ++cursor_;
  ++version_;
}

void Screen::writeBytes(std::string_view cp437) {
  for (const char c : cp437) writeByte(static_cast<std::uint8_t>(c));
}

void Screen::write(std::string_view utf8) {
  writeBytes(cp437::fromUtf8(utf8));
}

void Screen::writeAt(int row, int col, std::string_view utf8) {
  locate(row, col);
  write(utf8);
}

void Screen::writeBytesAt(int row, int col, std::string_view cp437) {
  locate(row, col);
  writeBytes(cp437);
}

void Screen::clear() {
  cells_.fill(Cell{' ', attr_});
  cursor_ = 0;
  ++version_;
}

Cell Screen::cell(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return Cell{};
  return cells_[static_cast<std::size_t>(row - 1) * kCols + static_cast<std::size_t>(col - 1)];
}

SavedCells Screen::save(int row, int col, int width, int height) const {
  SavedCells saved;
  saved.row = std::clamp(row, 1, kRows);
  saved.col = std::clamp(col, 1, kCols);
  saved.width = std::clamp(width, 0, kCols - saved.col + 1);
  saved.height = std::clamp(height, 0, kRows - saved.row + 1);
  saved.cells.reserve(static_cast<std::size_t>(saved.width) * static_cast<std::size_t>(saved.height));
  for (int r = saved.row; r < saved.row + saved.height; ++r) {
    for (int c = saved.col; c < saved.col + saved.width; ++c) saved.cells.push_back(cell(r, c));
  }
  return saved;
}

void Screen::restore(const SavedCells& saved) {
  auto from = saved.cells.begin();
  for (int r = saved.row; r < saved.row + saved.height; ++r) {
    for (int c = saved.col; c < saved.col + saved.width && from != saved.cells.end(); ++c, ++from) {
      cells_[static_cast<std::size_t>(r - 1) * kCols + static_cast<std::size_t>(c - 1)] = *from;
    }
  }
  ++version_;
}

std::string Screen::bytesAt(int row, int col, int width) const {
  std::string out;
  int index = (row - 1) * kCols + (col - 1);
  for (int k = 0; k < width && index < kCells; ++k, ++index) {
    out.push_back(static_cast<char>(cells_[static_cast<std::size_t>(index)].ch));
  }
  return out;
}

std::string Screen::rowText(int row) const {
  return cp437::toUtf8(bytesAt(row, 1, kCols));
}

}  // namespace kov
