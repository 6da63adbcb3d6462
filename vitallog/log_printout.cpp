#include "vitallog/log_printout.h"

#include "core/member.h"
#include "core/print_setup.h"

namespace kov {
namespace {

constexpr int kPrintSetupTopRow = 5;
constexpr std::size_t kLineWidth = 80;

// Text placed from `column` (1-based) on, the gap before it filled with blanks.
void putAt(std::string& line, int column, std::string_view text) {
  const auto at = static_cast<std::size_t>(column - 1);
  // The line only ever grows here. Without this, replace would throw when the column lies beyond
  // the end of the line.
  if (line.size() < at) line.resize(at, ' ');
  line.replace(at, text.size(), text);
}

std::string entryLine(int k, const LogEntry& entry) {
  std::string line;
  putAt(line, 9, std::to_string(k) + ".");
  // An empty entry still prints its number, so the page keeps its nine lines.
  if (!isEmptyEntry(entry)) {
    putAt(line, 13,
          entry.field(log_field::kMonth) + "-" + entry.field(log_field::kDay) + "-" +
              entry.field(log_field::kYear));
    putAt(line, 25, entry.field(log_field::kAge));
    putAt(line, 31, entry.field(log_field::kWeight));
    putAt(line, 39, entry.field(log_field::kPulse));
    putAt(line, 47, entry.field(log_field::kSystolic));
    putAt(line, 58, entry.field(log_field::kDiastolic));
    putAt(line, 67, entry.field(log_field::kCholesterol));
    putAt(line, 76, entry.field(log_field::kTriglyceride));
  }
  return line;
}

}  // namespace

std::vector<std::string> logReportLines(char memberType, std::string_view displayName,
                                        const LogTable& table) {
  std::vector<std::string> lines(kLogReportLines);
  lines[0] = "                          V I T A L   S I G N S   L O G                         ";
  putAt(lines[2], 31, memberLabel(memberType));
  putAt(lines[2], 39, displayName);
  lines[6] = "               Date     Age  Weight  Pulse  Systolic  Diastolic  Chole.  Trigly.";
  lines[7] = "            ----------  ---  ------  -----  --------  ---------  ------  -------";
  for (int k = 1; k <= kLogEntryCount; ++k)
    lines[6 + 2 * static_cast<std::size_t>(k)] = entryLine(k, table.entry(k));
  for (std::string& line : lines) line.resize(kLineWidth, ' ');
  return lines;
}

void printLog(Suite& suite, const LogState& state) {
  // The cells are saved before the dialog opens and put back whether or not a page was printed.
  const SavedCells under = suite.screen().saveAll();
  if (std::optional<PageSetup> setup = runPrintSetup(suite, kPrintSetupTopRow, kLogReportLines)) {
    printPage(suite, *setup, logReportLines(suite.memberType, suite.displayName, state.table));
  }
  suite.screen().restore(under);
}

}  // namespace kov
