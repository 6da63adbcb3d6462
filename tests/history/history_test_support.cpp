/*
 * Builds logs and member records in memory, and turns readings into text lines that a test can
 * compare.
 */
#include "tests/history/history_test_support.h"

namespace kov::test {

LogTable logOf(const std::vector<LogEntry>& entries) {
  LogTable log;
  // Log entries count from 1, so entries[0] becomes entry 1.
  for (std::size_t k = 0; k < entries.size(); ++k) log.entry(static_cast<int>(k) + 1) = entries[k];
  return log;
}

MemberRecord memberWith(std::string_view last, std::string_view first, char sex, const LogTable& log) {
  MemberRecord record;
  record.setTypeLetter('r');
  record.setLastName(last);
  record.setFirstName(first);
  record.setSexLetter(sex);
  record.setLogArea(log.logArea());
  return record;
}

std::string wholeRecords(const std::vector<MemberRecord>& records) {
  std::string bytes;
  // Nothing separates the records, so a member's number is the record's place, from 1.
  for (const MemberRecord& record : records) bytes += record.bytes();
  return bytes;
}

std::vector<std::string> summary(const std::vector<history::Reading>& readings) {
  std::vector<std::string> lines;
  for (const history::Reading& r : readings) {
    std::string line = r.date;
    // A blank sign prints as _ so that later signs keep their column.
    for (const std::string& sign : r.text) line += " " + (sign.empty() ? std::string("_") : sign);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace kov::test
