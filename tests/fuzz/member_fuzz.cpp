// Any 774 bytes as a member record: the names the programs derive keep
// their lengths, and writing the record in place changes only that record.
#include <cstdint>
#include <string>

#include "core/member.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  bytes.resize(kov::MemberRecord::kSize, ' ');
  const kov::MemberRecord record = kov::MemberRecord::fromBytes(bytes);
  FUZZ_CHECK(record.bytes() == bytes);

  const std::string logName = kov::displayName(record, kov::Program::VitalLog);
  FUZZ_CHECK(logName.size() >= 17 && logName.size() <= 25);
  FUZZ_CHECK(kov::displayName(record, kov::Program::Estimate).size() == 23);
  FUZZ_CHECK(kov::displayName(record, kov::Program::Analysis).size() == 23);
  FUZZ_CHECK(kov::memberEntryName(logName).size() == 25);
  FUZZ_CHECK(kov::memberLabel(record.typeLetter()).size() == 8);
  FUZZ_CHECK(kov::shortMemberLabel(record.typeLetter()).size() == 6);
  const std::string title = kov::titleLineLabel(record.typeLetter(), kov::Program::VitalLog);
  FUZZ_CHECK(title.empty() || title.size() == 8);

  // The log area is the last 261 bytes, and replacing it leaves the rest.
  kov::MemberRecord changed = record;
  changed.setLogArea(std::string(kov::MemberRecord::kLogAreaSize, '7'));
  FUZZ_CHECK(changed.bytes().substr(0, kov::MemberRecord::kLogAreaOffset) ==
             bytes.substr(0, kov::MemberRecord::kLogAreaOffset));
  return 0;
}
