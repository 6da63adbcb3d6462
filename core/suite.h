#pragma once
// What start-up fills and every screen of a program reads: the hand-off
// items, the member and the names derived from it, the display settings and
// the palette, with the machine they run on.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/handoff.h"
#include "core/member.h"
#include "core/record_lock.h"
#include "core/settings.h"
#include "platform/machine.h"

namespace kov {

struct Suite {
  Suite(Machine& onMachine, Program running) : machine(onMachine), program(running) {}

  Machine& machine;
  Program program;

  char driveLetter = 'C';
  std::string dataPrefix;  // "b:\" when running from drive A

  HandoffState handoff;
  std::int16_t selectedEntry = 0;  // a copy of hand-off item 6

  bool recordRead = false;
  MemberRecord record;
  char memberType = ' ';
  std::string displayName;
  MemberEntry memberEntry;
  // Held from start-up to the end of the program by the log editor, so that
  // no other copy of the suite edits the same member's log meanwhile.
  std::shared_ptr<const RecordLock> recordLock;

  DisplaySettings settings;
  bool settingsMissing = false;
  Palette palette = Palette::forScheme('3');

  Screen& screen() const { return machine.screen; }
  // "kov.ovl" with the data-drive prefix: the name the user knows.
  std::string dataName(std::string_view file) const { return dataPrefix + std::string(file); }
  std::filesystem::path dataPath(std::string_view file) const { return machine.disk.resolve(dataName(file)); }
  MemberFile memberFile() const { return MemberFile(dataPath("kov.db2"), dataName("kov.db2")); }

  char schemeChar() const { return settings.schemeChar(); }
  bool soundOn() const { return settings.soundOn(); }
  bool fixedMonochrome() const { return settings.fixedMonochrome(); }
  std::string titleLabel() const { return titleLineLabel(memberType, program); }
};

// Start-up: drive, kov.ovl, the member record, kov.cnf and the palette.
// The log program in its log editing mode first locks the member's record.
// Throws SuiteError for the failures that stop a program at start-up
// (InUse when another copy of the suite edits that log).
Suite startUp(Machine& machine, Program program);

// Reads kov.cnf under the quiet policy: any failure gives the defaults and
// sets `settingsMissing`.
void readDisplaySettings(Suite& suite);

}  // namespace kov
