/*
 * Converts the log between one flat run of bytes and entries whose fields are cut out by the
 * offsets in kLogFields. setField keeps every width, so an entry stays 29 bytes long and the
 * offsets hold. The tests on an entry differ in reach: empty and filled look at the month alone,
 * complete looks at all the fields.
 */
#include "core/log_entry.h"

#include <algorithm>

namespace kov {

LogEntry LogEntry::fromBytes(std::string_view bytes) {
  LogEntry entry;
  std::copy_n(bytes.begin(), std::min(bytes.size(), kSize), entry.bytes_.begin());
  return entry;
}

std::string LogEntry::field(int field) const {
  const LogField& f = logField(field);
  return bytes_.substr(f.offset, static_cast<std::size_t>(f.width));
}

void LogEntry::setField(int field, std::string_view text) {
  const LogField& f = logField(field);
  const auto width = static_cast<std::size_t>(f.width);
  std::string value(text.substr(0, width));
  value.resize(width, ' ');
  bytes_.replace(f.offset, width, value);
}

bool isBlankField(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

bool isEmptyEntry(const LogEntry& entry) {
  return entry.field(log_field::kMonth) == "  ";
}

// std::string compares bytes as unsigned, which is the order the log uses.
bool isFilledEntry(const LogEntry& entry) {
  // A month that sorts below two blanks, such as two zero bytes, is neither filled nor empty.
  return entry.field(log_field::kMonth) > std::string("  ");
}

bool isCompleteEntry(const LogEntry& entry) {
  for (int f = 1; f <= kLogFieldCount; ++f) {
    if (isBlankField(entry.field(f))) return false;
  }
  return true;
}

LogTable LogTable::fromLogArea(std::string_view area) {
  LogTable table;
  for (int k = 1; k <= kLogEntryCount; ++k) {
    const std::size_t from = LogEntry::kSize * static_cast<std::size_t>(k - 1);
    // A short area leaves the rest blank: 40 bytes fill entry 1 and the first 11 bytes of entry 2.
    if (from < area.size()) table.entry(k) = LogEntry::fromBytes(area.substr(from, LogEntry::kSize));
  }
  return table;
}

std::string LogTable::logArea() const {
  std::string area;
  area.reserve(kAreaSize);
  for (const LogEntry& entry : entries_) area += entry.bytes();
  return area;
}

int lastFilledEntry(const LogTable& table) {
  // Searching from the end allows gaps: with only entries 1 and 4 filled, the result is 4.
  for (int k = kLogEntryCount; k >= 1; --k) {
    if (isFilledEntry(table.entry(k))) return k;
  }
  return 0;
}

}  // namespace kov
