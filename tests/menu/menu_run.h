#pragma once
// Running the menu on the headless machine, and the keys of its screens.
#include <string>
#include <vector>

#include "core/log_entry.h"
#include "menu/menu.h"
#include "platform/keys.h"
#include "tests/support/suite_files.h"

namespace kov::test {

// `member` with `entries` dated entries in the log: month k of 2026.
inline MemberRecord memberWithLog(const Member& member, int entries) {
  MemberRecord record = makeRecord(member);
  LogTable log;
  for (int k = 1; k <= entries; ++k) {
    log.entry(k).setField(log_field::kMonth, std::to_string(k));
    log.entry(k).setField(log_field::kDay, "1");
    log.entry(k).setField(log_field::kYear, "2026");
    log.entry(k).setField(log_field::kWeight, "150");
  }
  record.setLogArea(log.logArea());
  return record;
}

inline headless::RunResult runMenuOn(headless::HeadlessMachine& hm) {
  return hm.run([](Machine& m) { return runMenu(m).status; });
}

// Queues keys: an extended key or one character as one key, a longer text
// as its characters typed one by one.
inline void pressKeys(headless::HeadlessMachine& hm, const std::vector<std::string>& list) {
  for (const auto& key : list) {
    if (key.size() == 1 || keys::isExtended(key))
      hm.keyboard.press(key);
    else
      hm.keyboard.type(key);
  }
}

// Fills a blank member form field by field, starting on its first box, and
// stores it with F2.
inline void typeNewMember(headless::HeadlessMachine& hm, const Member& member) {
  hm.keyboard.type(std::string(1, member.type));
  hm.keyboard.press(keys::Tab);
  hm.keyboard.type(member.last);
  hm.keyboard.press(keys::Tab);
  hm.keyboard.type(member.first);
  hm.keyboard.press(keys::Tab);
  hm.keyboard.type(std::string(1, member.sex));
  hm.keyboard.press(keys::Tab);
  hm.keyboard.type(std::to_string(member.feet));
  hm.keyboard.press(keys::Tab);
  hm.keyboard.type(std::to_string(member.inches));
  hm.keyboard.press(keys::F2);
}

// The hand-off the menu writes for a member's program.
inline HandoffState menuHandoffFor(const std::string& mode, std::int16_t record, const std::string& name,
                                   const std::string& chosen) {
  HandoffState state;
  state.text1 = chosen;
  state.modeLetter = mode;
  state.recordNumber = record;
  state.personName = name;
  return state;
}

// The notice row of the menu's screens.
inline std::string noticeRow(const headless::HeadlessMachine& hm) {
  return hm.row(22);
}

}  // namespace kov::test
