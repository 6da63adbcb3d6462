#include "analysis/analysis_report.h"

#include <array>
#include <string_view>

#include "analysis/analysis_screen.h"
#include "core/gauge.h"
#include "core/print_setup.h"

namespace kov::analysis {
namespace {

// Returns a reference to one static array because reportLines takes begin() and end() from two
// separate calls, which form a range only when both reach the same object.
const std::array<std::string_view, kReportLines>& reportTemplate() {
  static constexpr std::string_view kBlank =
      "                                                                              ";
  static constexpr std::array<std::string_view, kReportLines> kLines = {
      "                        F I T N E S S   A N A L Y S I S                       ",
      kBlank,
      "                            xxxxxx:                                           ",
      "                               Age:                                           ",
      kBlank,
      "                  Vital Signs From Log Entry Dated: mm-dd-yyyy                ",
      kBlank,
      kBlank,
      kBlank,
      "   --------------------------------- RATINGS ---------------------------------",
      kBlank,
      "                    Excellent   1 ---------------------------------------- 100",
      kBlank,
      "                    Good        1 ---------------------------------------- 100",
      kBlank,
      "                    Fair        1 ---------------------------------------- 100",
      kBlank,
      "                    Poor      100 ---------------------------------------- 1  ",
      kBlank,
      "                    Bad       100 ---------------------------------------- 1  ",
      kBlank,
      kBlank,
      kBlank,
      kBlank,
      "   ---------------------------------- SIGNS ----------------------------------",
      kBlank,
      "        Sign          Is      Should Be   Excess              Need            ",
      "       ------         ---     ---------   ------    --------------------------",
      "       Weight                                                                 ",
      kBlank,
      "       Pulse                                                                  ",
      kBlank,
      "       Systolic                                                               ",
      kBlank,
      "       Diastolic                                                              ",
      kBlank,
      "       Cholesterol                                                            ",
      kBlank,
      "       Triglyceride                                                           ",
  };
  return kLines;
}

// Replaces the line's characters from `col` on; the line grows when the text
// reaches past its end.
void overlay(std::string& line, int col, std::string_view text) {
  const std::size_t from = static_cast<std::size_t>(col - 1);
  // replace throws when its start lies past the end of the string, so the gap is filled with
  // blanks first.
  if (line.size() < from + text.size()) line.resize(from + text.size(), ' ');
  line.replace(from, text.size(), text);
}

std::string digits(int value) {
  return std::to_string(value);
}

// The report line (1-based) of the member's band, 0 for none.
int ratingLine(std::string_view bandWord) {
  // The band words are four characters wide, so the trailing blank in "exc " and "bad " is part of
  // the match.
  if (bandWord == "exc ") return 12;
  if (bandWord == "good") return 14;
  if (bandWord == "fair") return 16;
  if (bandWord == "poor") return 18;
  if (bandWord == "bad ") return 20;
  return 0;
}

}  // namespace

std::vector<std::string> reportLines(const Suite& suite, const AnalysisRun& run) {
  std::vector<std::string> lines(reportTemplate().begin(), reportTemplate().end());
  const auto line = [&](int number) -> std::string& { return lines[static_cast<std::size_t>(number - 1)]; };

  overlay(line(3), 29, shortMemberLabel(suite.memberType));
  overlay(line(3), 37, suite.displayName);
  overlay(line(4), 37, digits(run.record.age));
  overlay(line(6), 53,
          run.entry.field(log_field::kMonth) + "-" + run.entry.field(log_field::kDay) + "-" +
              run.entry.field(log_field::kYear));

  if (const int rating = ratingLine(run.bandWord); rating != 0) {
    overlay(line(rating), 4, "Your Rating --->");
    overlay(line(rating), reportMarkColumn(run.gaugeLevel, analysisGaugeProfile()), "*");
  }

  for (const Sign sign : kSigns) {
    const int number = 29 + 2 * static_cast<int>(sign);
    const SignReading& reading = run.record[sign];
    overlay(line(number), 23, digits(reading.value));
    overlay(line(number), 33, "<");
    overlay(line(number), 35, digits(reading.limit + 1));
    overlay(line(number), 44, digits(reading.excess));
    const SignAdvice advice = adviceFor(sign, reading.excess);
    overlay(line(number), 53, advice.text);
    if (advice.considerDrugs) overlay(line(number + 1), 53, "  Consider prescribed drugs");
  }
  return lines;
}

void printReport(Suite& suite, const AnalysisRun& run) {
  // Taken before the dialog draws anything, and put back below even when no set-up comes back and
  // nothing is printed.
  const SavedCells under = suite.screen().saveAll();
  if (std::optional<PageSetup> setup = runPrintSetup(suite, 13, kReportLines)) {
    printPage(suite, *setup, reportLines(suite, run));
  }
  suite.screen().restore(under);
}

}  // namespace kov::analysis
