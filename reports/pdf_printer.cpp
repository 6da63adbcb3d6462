#include "reports/pdf_printer.h"

#include <algorithm>

#include "core/files.h"
#include "core/local_time.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "reports/pdf_canvas.h"

namespace kov::reports {
namespace {

constexpr int kDefaultPageLength = 66;
constexpr double kEdge = 18;  // room a real printer cannot print on
constexpr int kColumns = 80;
constexpr const char* kPrintoutFont = "DejaVu Sans Mono";

}  // namespace

PrintoutGrid printoutGrid(int pageLength, const Paper& paper) {
  // The lines fill the page as they fill a form; the glyphs are as tall as
  // the line pitch, so box characters join from line to line.
  PdfCanvas measure(paper);
  Font font{kPrintoutFont, 10, false};
  const double heightPerPoint = measure.lineHeight(font) / font.size;
  const double widthPerPoint = measure.textWidth(std::string(kColumns, 'M'), font) / font.size;
  PrintoutGrid grid;
  grid.top = kEdge;
  grid.pitch = (paper.height - 2 * kEdge) / pageLength;
  grid.fontSize = std::min(grid.pitch / heightPerPoint, (paper.width - 2 * kEdge) / widthPerPoint);
  grid.left = (paper.width - widthPerPoint * grid.fontSize) / 2;
  grid.advance = widthPerPoint * grid.fontSize / kColumns;
  return grid;
}

std::string printoutPdf(const PrintJob& job, const Paper& paper) {
  const int pageLength = job.pageLength > 0 ? job.pageLength : kDefaultPageLength;
  const PrintoutGrid grid = printoutGrid(pageLength, paper);
  const Font font{kPrintoutFont, grid.fontSize, false};
  PdfCanvas canvas(paper);
  const std::size_t perPage = static_cast<std::size_t>(pageLength);
  // A form that would hold only blank lines (the fill of a page that ran
  // over its form) is paper fed through the printer, not a page.
  std::size_t used = job.lines.size();
  while (used > 0 && job.lines[used - 1].find_first_not_of(' ') == std::string::npos) --used;
  const std::size_t pages = std::max<std::size_t>(1, (used + perPage - 1) / perPage);
  for (std::size_t page = 0; page < pages; ++page) {
    if (page > 0) canvas.nextPage();
    for (std::size_t row = 0; row < perPage; ++row) {
      const std::size_t index = page * perPage + row;
      if (index >= job.lines.size()) break;
      const std::string& line = job.lines[index];
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      canvas.text(cp437::toUtf8(line), grid.left, grid.top + static_cast<double>(row) * grid.pitch, font);
    }
  }
  return canvas.finish();
}

std::string localTimeStamp() {
  return localTimeText("%Y-%m-%d-%H%M");
}

PdfPrinter::PdfPrinter(std::filesystem::path folder, std::string programName, Paper paper,
                       std::function<std::string()> timeStamp)
    : folder_(std::move(folder)),
      programName_(std::move(programName)),
      paper_(std::move(paper)),
      timeStamp_(std::move(timeStamp)) {}

void PdfPrinter::print(const PrintJob& job) {
  if (folder_.empty()) throw SuiteError(Failure::PrinterError, "pdf: names no folder");
  // The whole folder, as the system finds it, so that the member can tell
  // which one is meant; the message line keeps its end when it is long.
  std::error_code unknown;
  std::filesystem::path whole = std::filesystem::absolute(folder_, unknown).lexically_normal();
  if (unknown) whole = folder_;
  std::string name = whole.string();
  if (name.size() > 1 && name.back() == '/') name.pop_back();
  try {
    writeNewFile(folder_, name, programName_ + "-" + timeStamp_(), ".pdf", printoutPdf(job, paper_));
  } catch (const SuiteError& error) {
    throw SuiteError(Failure::PrinterError, error.subject());
  }
}

}  // namespace kov::reports
