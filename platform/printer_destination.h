#pragma once
// Where printouts go: a file or device they are appended to, or a command
// (started without a shell) that receives each printout on its standard input.
// A printer that does not take the printout (a FIFO nobody reads, a command
// that never reads) is given up after a time limit, or at once with Esc.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace kov {

struct PrinterDestination {
  std::filesystem::path file;        // used when command is empty
  std::vector<std::string> command;  // program and its arguments
  // "pdf:DIR": each printout a PDF file in DIR. The platform cannot draw
  // PDF; the program names the suite's PDF maker (setPdfProgram) or gives
  // the printer one (setPdfPrinter).
  std::optional<std::filesystem::path> pdfFolder;
};

// KOV_PRINTER's value: "" means `defaultFile`; "|lp -d office" a command;
// "pdf:DIR" a folder for PDF files; anything else a path.
PrinterDestination parsePrinterSetting(std::string_view setting, const std::filesystem::path& defaultFile);

// Lines end with CR LF; characters are written as UTF-8.
std::string renderPrintout(const PrintJob& job);

// The keyboard as the printer watches it while it waits: `fd` is readable
// when a key may have come, and `escPressed` takes the keys that wait and
// says whether Esc was among them.
struct KeyWatch {
  int fd = -1;
  std::function<bool()> escPressed;
};

class DestinationPrinter : public Printer {
 public:
  static constexpr double kPatienceSeconds = 30;

  explicit DestinationPrinter(PrinterDestination destination, KeyWatch keys = {},
                              double patienceSeconds = kPatienceSeconds)
      : destination_(std::move(destination)), keys_(std::move(keys)), patience_(patienceSeconds) {}
  // Throws SuiteError(PrinterError) whose subject is the reason, short
  // enough for the message line ("lp: not found").
  void print(const PrintJob& job) override;
  const PrinterDestination& destination() const { return destination_; }
  // The printer for a "pdf:DIR" destination, made by the program; without
  // one such a destination is a printer error.
  void setPdfPrinter(std::unique_ptr<Printer> printer) { pdfPrinter_ = std::move(printer); }
  // The program that makes a "pdf:DIR" destination's files: it is given the
  // printout as this printer renders it, and `programName` to name them by
  // ("vitallog-2026-12-24-1530.pdf"). What it says on failing is the reason.
  void setPdfProgram(std::filesystem::path program, std::string programName) {
    pdfProgram_ = std::move(program);
    pdfProgramName_ = std::move(programName);
  }

 private:
  std::unique_ptr<Printer> pdfPrinter_;
  std::optional<std::filesystem::path> pdfProgram_;
  std::string pdfProgramName_;
  PrinterDestination destination_;
  KeyWatch keys_;
  double patience_;
};

}  // namespace kov
