#include "tests/reports/pdf_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kov::test {
namespace {

// Reads to the end of the output before pclose, which waits for the program to finish. Only then
// is the exit status known, so text already read is thrown away when the command fails.
std::string output(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return text;
}

// The quotes keep a path with blanks together as one argument for the shell.
std::string quoted(const std::filesystem::path& path) {
  return "'" + path.string() + "'";
}

}  // namespace

std::vector<std::string> pdfPages(const std::filesystem::path& pdf) {
  const std::string text = output("pdftotext -layout -enc UTF-8 " + quoted(pdf) + " -");
  std::vector<std::string> pages;
  std::size_t start = 0;
  // pdftotext ends each page with a form feed, so "one\ftwo\f" gives two pages and start ends up
  // behind the last feed.
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1) {
    pages.push_back(text.substr(start, feed - start));
  }
  // Text after the last feed counts as a page only if it holds more than line ends; otherwise the
  // page count would be one too high.
  if (text.find_first_not_of("\n", start) != std::string::npos) pages.push_back(text.substr(start));
  return pages;
}

std::string pdfInfo(const std::filesystem::path& pdf) {
  return output("pdfinfo " + quoted(pdf));
}

int pdfPageCount(const std::filesystem::path& pdf) {
  const std::string info = pdfInfo(pdf);
  const auto at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  // 6 is the length of "Pages:", and stoi skips the blanks that follow it.
  return std::stoi(info.substr(at + 6));
}

namespace {

// Splits the text so that one element is one character, however many bytes it has; an index then
// equals a column. Bytes of the form 10xxxxxx continue the character before them: é is C3 A9, so
// C3 opens an element and A9 joins it.
std::vector<std::string> codePoints(const std::string& utf8) {
  std::vector<std::string> points;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !points.empty())
      points.back() += c;
    else
      points.emplace_back(1, c);
  }
  return points;
}

std::string unescaped(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  // &amp; has to come last. "&amp;lt;" stands for the text "&lt;"; with &amp; first it would turn
  // into "<".
  for (const auto& [entity, plain] : entities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, std::strlen(entity), plain);
  }
  return text;
}

}  // namespace

// Word positions give the cells: a word's distance from the top left corner of the grid, divided
// by the size of a cell, is rounded to the nearest row and column. With top 36 and pitch 12, a
// yMin of 60.2 gives 2.02 and so row 2. Rounding absorbs small shifts of the font box.
std::vector<std::vector<std::string>> pdfGridPages(const std::filesystem::path& pdf, const CellGrid& grid) {
  const std::string xml = output("pdftotext -bbox " + quoted(pdf) + " -");
  std::vector<std::vector<std::string>> pages;
  std::vector<std::vector<std::vector<std::string>>> cells;  // page, row, column
  // The value of attribute `name` in the tag that starts at `at`.
  const auto attribute = [&xml](std::size_t at, const std::string& name) {
    const std::size_t start = xml.find(name + "=\"", at) + name.size() + 2;
    return std::stod(xml.substr(start, xml.find('"', start) - start));
  };
  for (std::size_t at = xml.find("<page "); at != std::string::npos; at = xml.find("<page ", at + 1)) {
    const std::size_t end = xml.find("</page>", at);
    cells.emplace_back(static_cast<std::size_t>(grid.rows));
    // With no further word, find gives npos, which is never below end, so the loop stops there
    // too.
    for (std::size_t word = xml.find("<word ", at); word < end; word = xml.find("<word ", word + 1)) {
      const std::size_t textStart = xml.find('>', word) + 1;
      const auto text =
          codePoints(unescaped(xml.substr(textStart, xml.find("</word>", textStart) - textStart)));
      const auto row =
          static_cast<std::size_t>(std::lround((attribute(word, "yMin") - grid.top) / grid.pitch));
      const auto column =
          static_cast<std::size_t>(std::lround((attribute(word, "xMin") - grid.left) / grid.advance));
      // A word above the grid is caught here as well, since its negative row becomes a huge
      // unsigned number.
      if (row >= cells.back().size()) throw std::runtime_error("a word below the last row");
      auto& line = cells.back()[row];
      // The line only grows, so words may come in any order. A word of 5 characters at column 10
      // needs 15 cells, and the gap before it is filled with blanks.
      if (line.size() < column + text.size()) line.resize(column + text.size(), " ");
      std::copy(text.begin(), text.end(), line.begin() + static_cast<std::ptrdiff_t>(column));
    }
  }
  for (const auto& page : cells) {
    pages.emplace_back();
    for (const auto& line : page) {
      std::string text;
      for (const auto& point : line) text += point;
      pages.back().push_back(text);
    }
  }
  return pages;
}

int PageImage::chroma(int x, int y) const {
  const std::size_t at =
      3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x));
  const auto [low, high] = std::minmax({rgb[at], rgb[at + 1], rgb[at + 2]});
  return high - low;
}

PageImage pdfPageImage(const std::filesystem::path& pdf, int page) {
  const std::string n = std::to_string(page);
  const std::string ppm = output("pdftoppm -r 72 -f " + n + " -l " + n + " " + quoted(pdf));
  // "P6 width height 255" and one blank, then the pixels.
  PageImage image;
  int maximum = 0;
  int header = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &image.width, &image.height, &maximum, &header) != 3 ||
      maximum != 255)
    throw std::runtime_error("pdftoppm gave no 8-bit PPM for " + pdf.string());
  const std::size_t size = 3 * static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  const std::size_t start = static_cast<std::size_t>(header) + 1;
  if (ppm.size() < start + size)
    throw std::runtime_error("pdftoppm's image of " + pdf.string() + " is cut short");
  image.rgb.assign(ppm.begin() + static_cast<long>(start), ppm.begin() + static_cast<long>(start + size));
  return image;
}

std::vector<std::string> trimmedLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // With <= an empty rest is still looked at once. After the last line start is size + 1, which
  // ends the loop; lines of blanks alone are dropped.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    const auto first = line.find_first_not_of(" \r");
    if (first != std::string_view::npos) {
      line = line.substr(first, line.find_last_not_of(" \r") - first + 1);
      lines.emplace_back(line);
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace kov::test
