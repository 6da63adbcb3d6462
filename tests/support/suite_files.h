#pragma once
// Data files for tests, laid out in the headless machine's folder.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/handoff.h"
#include "core/log_entry.h"
#include "core/member.h"
#include "core/settings.h"
#include "core/suite.h"
#include "platform/headless/headless_machine.h"

namespace kov::test {

struct Member {
  char type = 'r';
  std::string last = "Smith";
  std::string first = "Anna";
  char sex = 'f';
  std::int16_t feet = 5;
  std::int16_t inches = 6;
};

MemberRecord makeRecord(const Member& member);

// An entry from its fields in order (month, day, year, age, ...), each cut or
// blank-padded to its width; fields not given stay blank.
LogEntry logEntry(std::initializer_list<std::string_view> fields);

// kov.db2 holding these records, numbered from 1.
void writeMembers(headless::HeadlessMachine& hm, const std::vector<MemberRecord>& records,
                  const std::string& name = "kov.db2");

// The copy a write of record n from `before` to `after` puts beside `file`
// (which must exist), as a write killed before its end leaves it.
void writeRecordCopy(headless::HeadlessMachine& hm, const MemberFile& file, int recordNumber,
                     const MemberRecord& before, const MemberRecord& after);

// kov.ovl in the write form.
void writeHandoffFile(headless::HeadlessMachine& hm, const HandoffState& state,
                      const std::string& name = "kov.ovl");
HandoffState handoffFor(const std::string& mode, std::int16_t record, std::int16_t entry = 0,
                        const std::string& person = "");

// kov.cnf with scheme and sound fields.
void writeSettingsFile(headless::HeadlessMachine& hm, const std::string& scheme, const std::string& sound,
                       const std::string& name = "kov.cnf");

// A member, a hand-off and settings in one go; then start-up as `program`.
Suite startSuite(headless::HeadlessMachine& hm, Program program, const std::string& scheme = "1",
                 const std::string& sound = "1", const Member& member = {});

}  // namespace kov::test
