#pragma once
// PDFs read back with poppler's tools, as a doctor's software would read them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kov::test {

// The text of each page, by `pdftotext -layout`.
std::vector<std::string> pdfPages(const std::filesystem::path& pdf);
// What `pdfinfo` says.
std::string pdfInfo(const std::filesystem::path& pdf);
int pdfPageCount(const std::filesystem::path& pdf);

// Each page's lines as they stand on a grid of monospace cells (`left` and
// `top` the corner of the first cell, `advance` and `pitch` the cell's
// width and height), rebuilt from
// the words' boxes that `pdftotext -bbox` gives: blanks where no word is,
// nothing after the last word of a line, `rows` lines a page.
struct CellGrid {
  double left, top, advance, pitch;
  int rows;
};
std::vector<std::vector<std::string>> pdfGridPages(const std::filesystem::path& pdf, const CellGrid& grid);

// A page as poppler paints it (`pdftoppm`), at 72 pixels an inch: a pixel
// is a PostScript point.
struct PageImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows top first, three bytes a pixel
  // How far the pixel at (x, y) is from grey: 0 for black, white and greys.
  int chroma(int x, int y) const;
};
PageImage pdfPageImage(const std::filesystem::path& pdf, int page);

// The lines of `text` that hold anything, without blanks at either end.
std::vector<std::string> trimmedLines(std::string_view text);

}  // namespace kov::test
