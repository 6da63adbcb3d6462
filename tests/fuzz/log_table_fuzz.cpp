// Any bytes as a member record's log area: the nine entries come back out
// byte for byte, a field set is that field and nothing else, and the tests
// of an entry agree with each other and with the menu's own look at a log.
#include <cstdint>
#include <string>

#include "core/log_entry.h"
#include "core/member.h"
#include "menu/member_roll.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string fitted(const std::string& text, int width) {
  std::string out = text.substr(0, static_cast<std::size_t>(width));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string rest = bytes.size() > kov::MemberRecord::kSize ? bytes.substr(kov::MemberRecord::kSize) : "";
  bytes.resize(kov::MemberRecord::kSize, ' ');
  const kov::MemberRecord record = kov::MemberRecord::fromBytes(bytes);

  // Load and store: the same 261 bytes, and the rest of the record stays.
  const kov::LogTable table = kov::LogTable::fromLogArea(record.logArea());
  FUZZ_CHECK(table.logArea() == record.logArea());
  kov::MemberRecord stored = record;
  stored.setLogArea(table.logArea());
  FUZZ_CHECK(stored == record);

  bool anyComplete = false;
  for (int k = 1; k <= kov::kLogEntryCount; ++k) {
    const kov::LogEntry& entry = table.entry(k);
    FUZZ_CHECK(entry.bytes() == record.logArea().substr(29 * static_cast<std::size_t>(k - 1), 29));
    std::string joined;
    bool noBlankField = true;
    for (int f = 1; f <= kov::kLogFieldCount; ++f) {
      joined += entry.field(f);
      noBlankField = noBlankField && !kov::isBlankField(entry.field(f));
    }
    FUZZ_CHECK(joined == entry.bytes());
    FUZZ_CHECK(kov::isCompleteEntry(entry) == noBlankField);
    FUZZ_CHECK(!(kov::isEmptyEntry(entry) && kov::isFilledEntry(entry)));
    FUZZ_CHECK(kov::isEmptyEntry(entry) == (entry.field(kov::log_field::kMonth) == "  "));
    anyComplete = anyComplete || kov::isCompleteEntry(entry);
  }
  // The menu refuses the analysis by its own reading of the log.
  FUZZ_CHECK(kov::hasCompleteLogEntry(record) == anyComplete);

  const int last = kov::lastFilledEntry(table);
  FUZZ_CHECK(last >= 0 && last <= kov::kLogEntryCount);
  if (last > 0) FUZZ_CHECK(kov::isFilledEntry(table.entry(last)));
  for (int k = last + 1; k <= kov::kLogEntryCount; ++k) FUZZ_CHECK(!kov::isFilledEntry(table.entry(k)));

  // Setting a field from the rest of the input changes that field only.
  for (std::size_t at = 0; at + 2 <= rest.size(); at += 2 + static_cast<unsigned char>(rest[at + 1]) % 6) {
    const int k = 1 + static_cast<unsigned char>(rest[at]) % kov::kLogEntryCount;
    const int f = 1 + (static_cast<unsigned char>(rest[at]) / kov::kLogEntryCount) % kov::kLogFieldCount;
    const std::string text = rest.substr(at + 2, static_cast<unsigned char>(rest[at + 1]) % 6);
    kov::LogTable changed = table;
    changed.entry(k).setField(f, text);
    FUZZ_CHECK(changed.entry(k).field(f) == fitted(text, kov::logField(f).width));
    for (int g = 1; g <= kov::kLogFieldCount; ++g) {
      if (g != f) FUZZ_CHECK(changed.entry(k).field(g) == table.entry(k).field(g));
    }
    for (int j = 1; j <= kov::kLogEntryCount; ++j) {
      if (j != k) FUZZ_CHECK(changed.entry(j) == table.entry(j));
    }
    FUZZ_CHECK(changed.logArea().size() == kov::LogTable::kAreaSize);
  }
  return 0;
}
