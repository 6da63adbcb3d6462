// Where printouts go: files, devices and commands.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/headless/headless_machine.h"
#include "platform/printer_destination.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

PrintJob sampleJob() {
  return PrintJob{{"", "╔═╗ Smith", std::string("caf\x82", 4)}};
}

TEST(PrinterSetting, NamesAFileACommandOrTheDefault) {
  const auto unset = parsePrinterSetting("", "/data/kov.prn");
  EXPECT_EQ(unset.file, "/data/kov.prn");
  EXPECT_TRUE(unset.command.empty());
  const auto path = parsePrinterSetting("/dev/usb/lp0", "/data/kov.prn");
  EXPECT_EQ(path.file, "/dev/usb/lp0");
  const auto command = parsePrinterSetting("|lp -d  office", "/data/kov.prn");
  EXPECT_EQ(command.command, (std::vector<std::string>{"lp", "-d", "office"}));
  const auto pdf = parsePrinterSetting("pdf:/home/anna/printouts", "/data/kov.prn");
  EXPECT_EQ(pdf.pdfFolder, std::filesystem::path("/home/anna/printouts"));
  EXPECT_TRUE(pdf.command.empty());
  EXPECT_FALSE(path.pdfFolder);
}

// The platform cannot draw PDF; without the program's PDF printer a
// "pdf:DIR" destination fails like any printer, and writes no file.
TEST(Printer, APdfFolderGoesToThePdfPrinterTheProgramGave) {
  HeadlessMachine hm;
  DestinationPrinter printer(parsePrinterSetting("pdf:" + hm.dir().string(), hm.file("kov.prn")));
  try {
    printer.print(sampleJob());
    ADD_FAILURE();
  } catch (const SuiteError& e) {
    EXPECT_EQ(e.failure(), Failure::PrinterError);
    EXPECT_EQ(e.subject(), "no PDF maker (kov-pdf) beside the program");
  }
  EXPECT_TRUE(std::filesystem::is_empty(hm.dir()));

  // With one, the printout goes there whole.
  auto pdf = std::make_unique<headless::RecordingPrinter>();
  const headless::RecordingPrinter& received = *pdf;
  printer.setPdfPrinter(std::move(pdf));
  printer.print(PrintJob{{"one", "two"}, 66});
  ASSERT_EQ(received.jobs.size(), 1u);
  EXPECT_EQ(received.jobs[0].lines, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(received.jobs[0].pageLength, 66);
  EXPECT_TRUE(std::filesystem::is_empty(hm.dir()));
}

TEST(Printer, AppendsLinesWithCrLfAsUtf8) {
  HeadlessMachine hm;
  DestinationPrinter printer(parsePrinterSetting("", hm.file("kov.prn")));
  PrintJob job{{"", "\xC9\xCD\xBB Smith", std::string("caf\x82", 4)}};
  printer.print(job);
  printer.print(PrintJob{{"second"}});
  EXPECT_EQ(hm.readFile("kov.prn"), "\r\n╔═╗ Smith\r\ncafé\r\nsecond\r\n");
}

TEST(Printer, ACommandReceivesThePrintoutWithoutAShell) {
  HeadlessMachine hm;
  const std::string out = hm.file("out.txt").string();
  // The ";" would end the command in a shell; here it is only tee's argument.
  DestinationPrinter printer(parsePrinterSetting("|tee " + out + ";rm", hm.file("kov.prn")));
  printer.print(PrintJob{{"line one", "line two"}});
  EXPECT_EQ(hm.readFile("out.txt;rm"), "line one\r\nline two\r\n");
}

TEST(Printer, FailuresAreReportedAsPrinterErrors) {
  HeadlessMachine hm;
  std::filesystem::create_directory(hm.file("folder"));
  const std::string settings[] = {
      hm.file("folder").string(),           // cannot be opened for writing
      hm.file("missing/kov.prn").string(),  // no such folder
      "|false",                             // the command fails
      "|kov-no-such-printer-command",       // the command does not exist
      "|true",                              // exits at once without reading
  };
  for (const auto& setting : settings) {
    DestinationPrinter printer(parsePrinterSetting(setting, hm.file("kov.prn")));
    PrintJob big;
    if (setting == "|true")
      big.lines.assign(20000, std::string(80, 'x'));  // more than a pipe holds
    else
      big = sampleJob();
    try {
      printer.print(big);
      ADD_FAILURE() << setting;
    } catch (const SuiteError& e) {
      EXPECT_EQ(e.failure(), Failure::PrinterError) << setting;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(hm.file("kov.prn")));
}

}  // namespace
}  // namespace kov
