#include "tests/support/suite_files.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/record_copy.h"

namespace kov::test {

LogEntry logEntry(std::initializer_list<std::string_view> fields) {
  LogEntry entry;
  int f = 1;
  for (const std::string_view text : fields) entry.setField(f++, text);
  return entry;
}

MemberRecord makeRecord(const Member& member) {
  MemberRecord record;
  record.setTypeLetter(member.type);
  record.setLastName(member.last);
  record.setFirstName(member.first);
  record.setSexLetter(member.sex);
  record.setHeight(member.feet, member.inches);
  return record;
}

void writeMembers(headless::HeadlessMachine& hm, const std::vector<MemberRecord>& records,
                  const std::string& name) {
  std::string bytes;
  for (const auto& record : records) bytes += record.bytes();
  hm.writeFile(name, bytes);
}

void writeRecordCopy(headless::HeadlessMachine& hm, const MemberFile& file, int recordNumber,
                     const MemberRecord& before, const MemberRecord& after) {
  // The copy carries the identity of the file on disk, so the member file has to be written first.
  const int fd = ::open(file.path().c_str(), O_RDONLY | O_CLOEXEC);
  const FileIdentity identity = fileIdentity(fd);
  ::close(fd);
  // writeFile takes a name within the machine's folder, so the copy lands beside `file` only if
  // `file` is in that folder too.
  hm.writeFile(file.pendingRecordPath(recordNumber).filename().string(),
               encodeRecordCopy(identity, recordNumber, before.bytes(), after.bytes()));
}

void writeHandoffFile(headless::HeadlessMachine& hm, const HandoffState& state, const std::string& name) {
  hm.writeFile(name, formatHandoff(state));
}

HandoffState handoffFor(const std::string& mode, std::int16_t record, std::int16_t entry,
                        const std::string& person) {
  HandoffState state;
  state.text1 = "1";
  state.modeLetter = mode;
  state.text3 = "";
  state.recordNumber = record;
  state.personName = person;
  state.entryNumber = entry;
  return state;
}

void writeSettingsFile(headless::HeadlessMachine& hm, const std::string& scheme, const std::string& sound,
                       const std::string& name) {
  DisplaySettings settings;
  settings.fields[3] = scheme;
  settings.fields[4] = sound;
  hm.writeFile(name, formatDisplaySettings(settings));
}

Suite startSuite(headless::HeadlessMachine& hm, Program program, const std::string& scheme,
                 const std::string& sound, const Member& member) {
  writeMembers(hm, {makeRecord(member)});
  writeHandoffFile(hm, handoffFor(program == Program::VitalLog ? "l" : "p", 1, 1));
  writeSettingsFile(hm, scheme, sound);
  return startUp(hm.machine(), program);
}

}  // namespace kov::test
