#pragma once
// A PDF drawn with cairo into memory, with its text set by pango so that it
// stays real, searchable text in the file.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "reports/paper.h"

typedef struct _cairo cairo_t;

namespace kov::reports {

enum class Align { Left, Right, Centre };

// One text of a line drawn with `PdfCanvas::cells`, placed as `text` places it.
struct Cell {
  std::string_view utf8;
  double x;
  Align align = Align::Left;
};

struct Font {
  std::string family = "DejaVu Sans";  // the report's face unless one is named
  double size = 10;                    // points
  bool bold = false;
};

class PdfCanvas {
 public:
  explicit PdfCanvas(const Paper& paper);
  ~PdfCanvas();
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  const Paper& paper() const { return paper_; }
  cairo_t* cr();
  // The document's title, as a PDF viewer or a doctor's software lists it.
  void setTitle(const std::string& utf8);
  // Ends the current page and starts the next one.
  void nextPage();

  // UTF-8 text on one line whose top edge is at `top`; `x` is its left edge,
  // right edge or middle as `align` says. Returns the width drawn.
  double text(std::string_view utf8, double x, double top, const Font& font, Align align = Align::Left);
  // The texts of one line in one font, each drawn as `text` draws it, handed
  // to cairo together: a table's row costs cairo one call instead of one a
  // cell, and a page is written out the quicker for it.
  void cells(std::span<const Cell> line, double top, const Font& font);
  double textWidth(std::string_view utf8, const Font& font);
  // The height of one line of the font, ascent and descent.
  double lineHeight(const Font& font);

  // The finished document. Throws std::runtime_error when cairo failed.
  std::string finish();

 private:
  struct Impl;
  Paper paper_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kov::reports
