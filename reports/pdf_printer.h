#pragma once
// The printer that turns each printout into a PDF file in a folder
// (KOV_PRINTER=pdf:DIR): the printout's lines in a monospace font, one PDF
// page per form of the page set-up.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/devices.h"
#include "reports/paper.h"

namespace kov::reports {

// Where a printout's characters stand on the page: a grid of `columns`
// monospace cells, one row per line of the form.
struct PrintoutGrid {
  double left = 0;     // points from the left edge to column 1
  double top = 0;      // points from the top edge to the top of row 1
  double pitch = 0;    // points from one row to the next
  double advance = 0;  // points from one column to the next
  double fontSize = 0;
};
PrintoutGrid printoutGrid(int pageLength, const Paper& paper);

// A printout as PDF bytes: `job.pageLength` lines per page (66 when the job
// does not say), its lines converted from code page 437 glyph by glyph.
std::string printoutPdf(const PrintJob& job, const Paper& paper);

// "2026-12-24-1530", the local time of now.
std::string localTimeStamp();

class PdfPrinter : public Printer {
 public:
  // Files are named program + "-" + the time stamp, "-2", "-3"... added when
  // the name is taken.
  PdfPrinter(std::filesystem::path folder, std::string programName, Paper paper,
             std::function<std::string()> timeStamp = localTimeStamp);
  // Throws SuiteError(PrinterError) when the folder is missing or cannot be
  // written; nothing is left behind then.
  void print(const PrintJob& job) override;

 private:
  std::filesystem::path folder_;
  std::string programName_;
  Paper paper_;
  std::function<std::string()> timeStamp_;
};

}  // namespace kov::reports
