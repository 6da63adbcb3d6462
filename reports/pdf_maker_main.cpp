// kov-pdf: the suite's PDF maker. cairo, pango and the fonts are loaded by
// this program alone, started only when a PDF is made:
//
//   kov-pdf printout PROGRAM FOLDER LINES   a printout on standard input, as
//                                           the printer renders it
//   kov-pdf report DATA N STEM [PERIOD [UNITS]]   member N's history report
//                                                 into DATA, its file name on
//                                                 stdout
//   kov-pdf export DATA N FILE [PERIOD [UNITS]]   vorn --export-pdf N FILE
//
// PERIOD is a period's one word (history/period.h); without it, the whole
// history. UNITS says what each sign is shown in ("weight=kg,cholesterol=
// mmol/L,triglyceride=mg/dL"); without it, the log's units.
//
// A failure is one line on standard error, short enough for the message
// line, and exit status 2.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_options.h"
#include "core/local_time.h"
#include "core/member.h"
#include "history/history_store.h"
#include "history/unit_settings.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "reports/history_report.h"
#include "reports/member_history.h"
#include "reports/paper.h"
#include "reports/pdf_export.h"
#include "reports/pdf_printer.h"

namespace {

namespace reports = kov::reports;

constexpr int kFailed = 2;

int failed(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  return kFailed;
}

std::optional<int> numberOf(std::string_view text) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  return std::stoi(std::string(text));
}

// The printout's lines back as code-page-437 bytes: each line ends with
// CR LF, and no glyph's UTF-8 holds either byte.
kov::PrintJob printoutFrom(const std::string& text, int pageLength) {
  kov::PrintJob job{{}, pageLength};
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    const std::size_t stop = end == std::string::npos ? text.size() : end;
    job.lines.push_back(kov::cp437::fromUtf8(std::string_view(text).substr(at, stop - at)));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return job;
}

int printout(const std::string& program, const std::string& folder, int pageLength) {
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  // A KOV_PAPER this printer cannot use leaves the locale's paper; the
  // report command says what is wrong with it.
  reports::PdfPrinter printer(folder, program, reports::choosePaper(std::getenv("KOV_PAPER")).paper);
  try {
    printer.print(printoutFrom(text, pageLength));
  } catch (const kov::SuiteError& error) {
    return failed(error.subject());
  }
  return 0;
}

// The History screen's report: the member as kov.db2 holds them, their
// readings as the history does (the screen took the logs in already).
int report(const std::filesystem::path& folder, int memberNumber, const std::string& stem,
           const kov::history::Period& period, const kov::history::DisplayUnits& units) {
  const reports::PaperChoice paper = reports::choosePaper(std::getenv("KOV_PAPER"));
  if (!paper.problem.empty()) return failed(paper.problem);
  try {
    const kov::MemberRecord record = kov::MemberFile(folder / "kov.db2", "kov.db2").read(memberNumber);
    const auto store = kov::history::HistoryStore::open(kov::history::historyFileBeside(folder / "kov.db2"));
    const reports::MemberHistory member =
        reports::readingsWithin(store, record, kov::history::identityOf(memberNumber, record), period);
    std::printf("%s\n",
                reports::writeHistoryReportInto(folder, stem, record, member.readings, paper.paper,
                                                kov::localDate(), {period, member.wholeHistory}, units)
                    .c_str());
  } catch (const kov::SuiteError& error) {
    return failed(error.subject().empty() ? error.fullText() : error.subject());
  } catch (const kov::history::HistoryError& error) {
    return failed(error.what());
  }
  return 0;
}

constexpr const char* kUsage =
    "Usage: kov-pdf printout PROGRAM FOLDER LINES\n"
    "       kov-pdf report DATA-FOLDER MEMBER STEM [PERIOD [UNITS]]\n"
    "       kov-pdf export DATA-FOLDER MEMBER FILE [PERIOD [UNITS]]\n"
    "       kov-pdf --help | --version\n";

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const auto option = args.size() == 1 ? kov::standardOption(args[0]) : kov::StandardOption::None;
  if (option == kov::StandardOption::Help) {
    std::printf("%sThe fitness suite's PDF maker: its programs start it to make each PDF.\n", kUsage);
    return 0;
  }
  if (option == kov::StandardOption::Version) {
    std::printf("%s\n", kov::versionLine("kov-pdf").c_str());
    return 0;
  }
  if (args.size() == 4 && args[0] == "printout" && numberOf(args[3]))
    return printout(args[1], args[2], *numberOf(args[3]));
  // The period, when one is given, and then the units.
  const std::optional<kov::history::Period> period =
      args.size() >= 5 ? kov::history::periodOf(args[4]) : std::optional(kov::history::Period());
  const auto units = args.size() == 6
                         ? kov::history::unitsOfArgument(args[5])
                         : std::optional<kov::history::DisplayUnits>(kov::history::DisplayUnits{});
  const bool reportArgs = args.size() >= 4 && args.size() <= 6 && numberOf(args[2]) && period && units;
  if (reportArgs && args[0] == "report") return report(args[1], *numberOf(args[2]), args[3], *period, *units);
  if (reportArgs && args[0] == "export")
    return reports::exportPdf(args[1], *numberOf(args[2]), args[3], std::cerr, *period, *units);
  std::fputs(kUsage, stderr);
  return kFailed;
}
