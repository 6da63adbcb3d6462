#pragma once
// The PC text screen: 25 rows of 80 cells, each a code-page-437 byte and an
// attribute byte (bits 0-3 foreground, 4-6 background, 7 blink). Rows and
// columns count from 1. Writing never scrolls: text past column 80 goes on at
// column 1 of the next row, text past the last cell is dropped.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Cells saved from a rectangle of the screen, to be put back when a pop-up
// that covered them goes.
struct SavedCells {
  int row = 1;
  int col = 1;
  int width = 0;
  int height = 0;
  std::vector<Cell> cells;  // row by row
};

// The attribute byte of a colour pair: foreground 0-31 (16-31 blink), background 0-7.
std::uint8_t makeAttribute(int foreground, int background);

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  // Colour pair for what is written next.
  void setColour(int foreground, int background);
  std::uint8_t attribute() const { return attr_; }

  // Cursor position; writing starts here and leaves the cursor behind the
  // last cell written.
  void locate(int row, int col);
  int row() const;
  int col() const;
  void showCursor(bool shown) { cursorShown_ = shown; }
  bool cursorShown() const { return cursorShown_; }

  // Writes source text (UTF-8, converted to code-page-437 cells).
  void write(std::string_view utf8);
  // Writes bytes that came from a data file, byte for byte.
  void writeBytes(std::string_view cp437);
  void writeByte(std::uint8_t byte);
  // Shorthands: locate, then write.
  void writeAt(int row, int col, std::string_view utf8);
  void writeBytesAt(int row, int col, std::string_view cp437);

  // Every cell blank in the current colour; cursor to row 1, column 1.
  void clear();

  Cell cell(int row, int col) const;
  // The 80 cells of row `row` (1-25), for a painter that compares whole rows.
  std::span<const Cell, kCols> rowCells(int row) const {
    return std::span<const Cell, kCols>(cells_.data() + static_cast<std::size_t>(row - 1) * kCols, kCols);
  }
  std::uint8_t charAt(int row, int col) const { return cell(row, col).ch; }
  std::uint8_t attrAt(int row, int col) const { return cell(row, col).attr; }
  // The bytes of `width` cells from (row, col), running on into later rows.
  std::string bytesAt(int row, int col, int width) const;
  // One row as UTF-8 glyphs, for tests and diagnostics.
  std::string rowText(int row) const;

  // The cells of `width` x `height` from (row, col), held within the screen.
  SavedCells save(int row, int col, int width, int height) const;
  SavedCells saveAll() const { return save(1, 1, kCols, kRows); }
  // Puts saved cells back as they were; the cursor and the colour stay.
  void restore(const SavedCells& saved);

  // Bumped by every change, so a front end knows when to present.
  std::uint64_t version() const { return version_; }

 private:
  static constexpr int kCells = kRows * kCols;
  std::array<Cell, kCells> cells_{};
  int cursor_ = 0;  // cell index; kCells when past the last cell
  bool cursorShown_ = false;
  std::uint8_t attr_ = 0x07;
  std::uint64_t version_ = 0;
};

}  // namespace kov
