// Printing to PDF: each printout of the three programs, printed as PDF,
// reads back as the lines the text printout has, one PDF page per form.
#include <gtest/gtest.h>

#include "analysis/analysis_flow.h"
#include "core/print_setup.h"
#include "core/program.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/printer_destination.h"
#include "platform/program_lookup.h"
#include "reports/pdf_printer.h"
#include "tests/estimate/estimate_driver.h"
#include "tests/reports/pdf_reading.h"
#include "tests/vitallog/log_test_support.h"
#include "vitallog/vitallog_flow.h"

namespace kov::reports {
namespace {

using headless::HeadlessMachine;

// The print keys after F2: the dialog's defaults, or 18 blank lines on forms of 112.
const std::vector<std::string> kDefaults = {keys::Enter};
const std::vector<std::string> kLongForms = {"1", "8", "1", "1", "2", keys::Enter};

PrintJob logPrintout(const std::vector<std::string>& dialogKeys) {
  HeadlessMachine hm;
  test::writeLogFiles(hm, "l", test::sampleEntries(4), "1", {'w', "M\x81ller", "J\x81rgen", 'm', 6, 1});
  hm.keyboard.press(keys::F2);
  hm.keyboard.press(keys::Enter);  // Print Log
  for (const auto& key : dialogKeys) hm.keyboard.press(key);
  hm.keyboard.press(keys::Esc);
  test::runVitalLogProgram(hm);
  return hm.printer.jobs.at(0);
}

PrintJob analysisPrintout(const std::vector<std::string>& dialogKeys) {
  HeadlessMachine hm;
  test::writeLogFiles(hm, "p", test::sampleEntries(2));
  hm.writeFile("kov.ovl", "");
  test::writeHandoffFile(hm, test::handoffFor("p", 1, 2));
  hm.keyboard.press(keys::F2, 1000);
  for (const auto& key : dialogKeys) hm.keyboard.press(key, 1000);
  hm.run(
      [](Machine& m) { return runSuiteProgram(m, Program::Analysis, analysis::runAnalysisProgram).status; });
  return hm.printer.jobs.at(0);
}

PrintJob estimatePrintout(const std::vector<std::string>& pageKeys) {
  HeadlessMachine hm;
  estimate::test::writeEstimateFiles(hm);
  estimate::test::typeWorkedExample(hm);
  hm.keyboard.press(keys::F2);
  hm.keyboard.type("03071989");
  for (const auto& key : pageKeys) hm.keyboard.press(key);
  hm.keyboard.press(keys::Esc);
  estimate::test::runEstimate(hm);
  return hm.printer.jobs.at(0);
}

// The job's lines of one form, as the text printout has them (UTF-8),
// without blanks at their ends.
std::vector<std::string> formLines(const PrintJob& job, std::size_t form) {
  std::vector<std::string> lines;
  const auto length = static_cast<std::size_t>(job.pageLength);
  for (std::size_t k = form * length; k < (form + 1) * length; ++k) {
    std::string line = k < job.lines.size() ? cp437::toUtf8(job.lines[k]) : "";
    line.erase(line.find_last_not_of(' ') + 1);
    lines.push_back(line);
  }
  return lines;
}

// Each line that holds anything, its blanks closed up to one.
std::vector<std::string> wordsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> result;
  for (const auto& line : lines) {
    std::string words;
    for (std::size_t k = 0; k < line.size(); ++k) {
      if (line[k] != ' ')
        words += line[k];
      else if (!words.empty() && words.back() != ' ')
        words += ' ';
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    if (!words.empty()) result.push_back(words);
  }
  return result;
}

test::CellGrid cellGrid(const PrintJob& job, const Paper& paper) {
  const PrintoutGrid grid = printoutGrid(job.pageLength, paper);
  return {grid.left, grid.top, grid.advance, grid.pitch, job.pageLength};
}

TEST(PrintoutPdf, EachPrintoutReadsBackLineForLineOnePagePerForm) {
  const struct {
    const char* what;
    PrintJob job;
    int forms;
  } cases[] = {
      {"log", logPrintout(kDefaults), 1},
      {"log on forms of 112", logPrintout(kLongForms), 1},
      {"analysis", analysisPrintout(kDefaults), 1},
      {"analysis on forms of 112", analysisPrintout(kLongForms), 1},
      {"estimate, two pages", estimatePrintout(kDefaults), 2},
      // 18 + 51 lines overrun a form of 66: the second page starts 3 lines
      // into the next form, as on continuous paper; the third form would
      // hold only blank fill lines and is no page.
      {"estimate whose first page runs long", estimatePrintout({"1", "8", keys::Enter}), 2},
  };
  HeadlessMachine hm;
  for (const auto& c : cases) {
    ASSERT_GT(c.job.pageLength, 0) << c.what;
    const auto length = static_cast<std::size_t>(c.job.pageLength);
    ASSERT_GE((c.job.lines.size() + length - 1) / length, static_cast<std::size_t>(c.forms)) << c.what;
    const auto pdf = hm.file("printout.pdf");
    hm.writeFile("printout.pdf", printoutPdf(c.job, a4Paper()));
    EXPECT_EQ(test::pdfPageCount(pdf), c.forms) << c.what;
    // Every line in its row and every character in its column: the blank
    // lines of the margins and the fill included.
    const auto pages = test::pdfGridPages(pdf, cellGrid(c.job, a4Paper()));
    ASSERT_EQ(static_cast<int>(pages.size()), c.forms) << c.what;
    for (std::size_t form = 0; form < pages.size(); ++form) {
      EXPECT_EQ(pages[form], formLines(c.job, form)) << c.what << ", page " << form + 1;
    }
    // pdftotext's own layout guesses the width of each gap, so there the
    // words of each line are compared.
    const auto texts = test::pdfPages(pdf);
    ASSERT_EQ(static_cast<int>(texts.size()), c.forms) << c.what;
    for (std::size_t form = 0; form < texts.size(); ++form) {
      EXPECT_EQ(wordsOf(test::trimmedLines(texts[form])), wordsOf(formLines(c.job, form))) << c.what;
    }
  }
}

}  // namespace
}  // namespace kov::reports

namespace kov::reports {
namespace {

TEST(PrintoutPdf, BoxCharactersAndEveryCodePageByteAreDrawnAsTheirGlyphs) {
  HeadlessMachine hm;
  PrintJob job{{"\xC9\xCD\xCD\xCD\xBB", "\xBA \x01 \xBA", "\xC8\xCD\xCD\xCD\xBC", "caf\x82 \xDB\xB1"}, 66};
  hm.writeFile("box.pdf", printoutPdf(job, letterPaper()));
  const auto pages = test::pdfGridPages(hm.file("box.pdf"), cellGrid(job, letterPaper()));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(std::vector<std::string>(pages[0].begin(), pages[0].begin() + 5),
            (std::vector<std::string>{"╔═══╗", "║ ☺ ║", "╚═══╝", "café █▒", ""}));
}

// A folder for printouts, and the time the printer is told it is.
class PdfPrinterTest : public ::testing::Test {
 protected:
  PdfPrinter printerIn(const std::filesystem::path& folder) {
    return PdfPrinter(folder, "vor6ovl", a4Paper(), [] { return std::string("2026-12-24-1530"); });
  }
  HeadlessMachine hm;
  const PrintJob job{std::vector<std::string>(132, "line"), 66};
};

TEST_F(PdfPrinterTest, FilesAreNamedByProgramAndTimeAndNeverOverwriteAnother) {
  std::filesystem::create_directory(hm.file("out"));
  hm.writeFile("out/vor6ovl-2026-12-24-1530-2.pdf", "someone else's");
  PdfPrinter printer = printerIn(hm.file("out"));
  for (int k = 0; k < 3; ++k) printer.print(job);
  EXPECT_EQ(hm.readFile("out/vor6ovl-2026-12-24-1530-2.pdf"), "someone else's");
  for (const char* name :
       {"vor6ovl-2026-12-24-1530.pdf", "vor6ovl-2026-12-24-1530-3.pdf", "vor6ovl-2026-12-24-1530-4.pdf"}) {
    EXPECT_EQ(test::pdfPageCount(hm.file(std::string("out/") + name)), 2) << name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hm.file("out")), {}), 4);
}

TEST_F(PdfPrinterTest, AFolderThatCannotTakeThePrintoutIsAPrinterError) {
  hm.writeFile("plain-file", "");
  for (const std::filesystem::path& folder :
       {hm.file("missing"), hm.file("plain-file"), std::filesystem::path()}) {
    PdfPrinter printer = printerIn(folder);
    try {
      printer.print(job);
      ADD_FAILURE() << folder;
    } catch (const SuiteError& error) {
      EXPECT_EQ(error.failure(), Failure::PrinterError) << folder;
      // The whole folder: the message line shows its end when it is long.
      if (!folder.empty()) {
        EXPECT_TRUE(error.subject().starts_with(folder.string() + ": ")) << error.subject();
      }
      EXPECT_GT(error.subject().size(), folder.string().size() + 2) << error.subject();
    }
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(hm.dir()), {}), 1);

  // A folder named from where the program runs is named whole as well.
  PdfPrinter relative = printerIn("no-such-folder/printouts/");
  try {
    relative.print(job);
    ADD_FAILURE();
  } catch (const SuiteError& error) {
    EXPECT_EQ(
        error.subject().rfind((std::filesystem::current_path() / "no-such-folder/printouts: ").string(), 0),
        0u)
        << error.subject();
  }
}

// The log program printing through KOV_PRINTER=pdf:DIR, as the programs
// do: the printout goes to the PDF maker beside them, and lands as a PDF in
// DIR, or the maker's reason is the printer error any failing printer gives.
TEST_F(PdfPrinterTest, TheLogPrintsToTheFolderOrSaysThePrinterFailed) {
  const auto maker = findPdfMaker();
  ASSERT_TRUE(maker) << "kov-pdf is not beside the tests";
  for (const bool folderThere : {true, false}) {
    HeadlessMachine run;
    if (folderThere) std::filesystem::create_directory(run.file("pdf"));
    auto printer = std::make_unique<DestinationPrinter>(
        parsePrinterSetting("pdf:" + run.file("pdf").string(), run.file("kov.prn")));
    printer->setPdfProgram(*maker, "vitallog");
    test::writeLogFiles(run, "l", test::sampleEntries(2));
    run.keyboard.press(keys::F2);
    run.keyboard.press(keys::Enter);
    run.keyboard.press(keys::Enter);
    // Row 25 as it stands each time the log waits for a key a while.
    test::WatchingKeyboard keyboard(run.keyboard, run.screen);
    run.run([&](Machine& m) {
      Machine machine{m.screen, keyboard, m.clock, m.speaker, *printer, m.launcher, m.disk};
      return runSuiteProgram(machine, Program::VitalLog, runVitalLog).status;
    });
    std::string row25;
    for (const auto& row : keyboard.rowsSeen) row25 += row + "\n";
    if (folderThere) {
      ASSERT_EQ(std::distance(std::filesystem::directory_iterator(run.file("pdf")), {}), 1);
      const auto file = *std::filesystem::directory_iterator(run.file("pdf"));
      EXPECT_TRUE(file.path().filename().string().starts_with("vitallog-")) << file.path();
      EXPECT_TRUE(test::pdfPages(file.path()).at(0).find("V I T A L") != std::string::npos);
    } else {
      // As much of the whole folder as row 25 holds, its end.
      const std::string reason = run.file("pdf").string() + ": No such file or directory";
      EXPECT_NE(row25.find(printerFailureText(reason)), std::string::npos) << row25;
      EXPECT_NE(row25.find("/pdf: No such file or directory - nothing was printed "), std::string::npos)
          << row25;
      EXPECT_FALSE(std::filesystem::exists(run.file("pdf")));
    }
  }
}

}  // namespace
}  // namespace kov::reports
