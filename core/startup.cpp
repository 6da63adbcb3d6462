#include "core/files.h"
#include "core/handoff_lock.h"
#include "core/suite.h"
#include "platform/errors.h"

namespace kov {

void readDisplaySettings(Suite& suite) {
  suite.settingsMissing = false;
  try {
    suite.settings = parseDisplaySettings(
        readWholeFile(suite.dataPath("kov.cnf"), suite.dataName("kov.cnf"), kOneLineFileLimit));
  } catch (const SuiteError&) {
    suite.settingsMissing = true;
  }
  // Fields read before a failure are dropped too: all five take their defaults.
  if (suite.settingsMissing) suite.settings = DisplaySettings::defaults();
}

Suite startUp(Machine& machine, Program program) {
  Suite suite(machine, program);
  suite.driveLetter = machine.disk.driveLetter();
  suite.dataPrefix = suite.driveLetter == 'A' ? "b:\\" : "";

  {
    // The hand-off this program's menu wrote, not one another copy wrote since.
    const HandoffLock handoffLock = HandoffLock::received(suite.dataPath("kov.ovl"));
    suite.handoff = readHandoff(suite.dataPath("kov.ovl"), suite.dataName("kov.ovl"));
  }
  if (program != Program::VitalLog) suite.selectedEntry = suite.handoff.entryNumber;

  const bool guest =
      program == Program::Estimate && suite.handoff.modeLetter == "e" && suite.handoff.recordNumber == 0;
  if (guest) {
    suite.memberType = ' ';
    suite.displayName = guestDisplayName(suite.handoff.personName);
    suite.memberEntry = {0, memberEntryName(suite.handoff.personName)};
  } else {
    // The lock comes before the read, so that the log the editor starts
    // from is the one stored last. Readers take no lock.
    if (program == Program::VitalLog && suite.handoff.modeLetter == "l" && suite.handoff.recordNumber > 0) {
      suite.recordLock = std::make_shared<const RecordLock>(RecordLock::acquire(
          suite.dataPath("kov.db2"), suite.dataName("kov.db2"), suite.handoff.recordNumber));
    }
    suite.record = suite.memberFile().read(suite.handoff.recordNumber);
    suite.recordRead = true;
    suite.memberType = suite.record.typeLetter();
    suite.displayName = displayName(suite.record, program);
    suite.memberEntry = {suite.handoff.recordNumber, memberEntryName(suite.displayName)};
  }

  readDisplaySettings(suite);
  suite.palette = Palette::forScheme(suite.displayScheme());
  return suite;
}

}  // namespace kov
