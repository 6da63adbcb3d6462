#include "reports/pdf_export.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "core/log_entry.h"
#include "platform/errors.h"
#include "reports/history_report.h"
#include "reports/paper.h"

namespace kov::reports {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::chrono::year_month_day today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return std::chrono::year{local.tm_year + 1900} / std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
         std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

std::optional<int> wholeNumber(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}

// Until the history store takes in kov.db2, the readings are the member's
// log as it is stored now.
history::Reading readingOf(const LogEntry& entry) {
  history::Reading reading;
  const std::string month = trimmed(entry.field(log_field::kMonth));
  const std::string day = trimmed(entry.field(log_field::kDay));
  const std::string year = trimmed(entry.field(log_field::kYear));
  const auto m = wholeNumber(month);
  const auto d = wholeNumber(day);
  const auto y = wholeNumber(year);
  const std::chrono::year_month_day date{std::chrono::year{y.value_or(0)},
                                         std::chrono::month{static_cast<unsigned>(m.value_or(0))},
                                         std::chrono::day{static_cast<unsigned>(d.value_or(0))}};
  if (m && d && y && *y >= 1 && date.ok()) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", *y, *m, *d);
    reading.date = text;
    reading.calendarDate = true;
  } else {
    reading.date = month + "/" + day + "/" + year;
  }
  for (std::size_t k = 0; k < history::kSignCount; ++k) {
    reading.text[k] = trimmed(entry.field(log_field::kAge + static_cast<int>(k)));
  }
  return reading;
}

}  // namespace

std::vector<history::Reading> memberReadings(const std::filesystem::path&, int, const MemberRecord& member) {
  const LogTable log = LogTable::fromLogArea(member.logArea());
  std::vector<history::Reading> readings;
  for (int k = 1; k <= kLogEntryCount; ++k) {
    if (!isEmptyEntry(log.entry(k))) readings.push_back(readingOf(log.entry(k)));
  }
  return readings;
}

int exportPdf(const std::filesystem::path& dataFolder, int memberNumber, const std::filesystem::path& path,
              std::ostream& err) {
  const PaperChoice paper = choosePaper(std::getenv("KOV_PAPER"));
  if (!paper.problem.empty()) {
    err << "vorn: " << paper.problem << "\n";
    return 2;
  }
  MemberRecord member;
  try {
    member = MemberFile(dataFolder / "kov.db2", "kov.db2").read(memberNumber);
  } catch (const SuiteError& error) {
    if (error.failure() == Failure::BadRecordNumber) {
      err << "vorn: there is no member " << memberNumber << " in " << (dataFolder / "kov.db2").string() << "\n";
    } else if (error.failure() == Failure::FileNotFound) {
      err << "vorn: there are no members: " << dataFolder.string() << " holds no kov.db2\n";
    } else {
      err << "vorn: the members cannot be read: " << error.fullText() << "\n";
    }
    return 2;
  }
  try {
    writeHistoryReport(path, member, memberReadings(dataFolder, memberNumber, member), paper.paper, today());
  } catch (const SuiteError& error) {
    err << "vorn: the report is not written: " << error.subject() << "\n";
    return 2;
  }
  return 0;
}

}  // namespace kov::reports
