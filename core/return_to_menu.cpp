#include "core/return_to_menu.h"

#include "core/handoff.h"
#include "core/handoff_lock.h"
#include "core/screen_kit.h"
#include "core/suite_colours.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace kov {
namespace {

void showBanner(Screen& screen) {
  screen.setColour(0, 7);
  screen.writeAt(14, 20, "          Please wait:                   ");
  screen.setColour(16, 7);
  screen.writeAt(14, 42, " Working");
  screen.setColour(0, 0);
  screen.writeAt(25, 80, " ");
}

// Looks for the menu program on drive A under the disk error policy.
DiskStatus checkProgramDisk(Suite& suite, bool& found) {
  found = false;
  try {
    found = suite.machine.disk.programOnDriveA("vorn");
    // The status only says that the lookup ended without an error; whether the program is there is
    // told by `found` alone. Failures other than the two below go on to the caller.
    return DiskStatus::Unchecked;
  } catch (const SuiteError& error) {
    if (error.failure() == Failure::DiskNotReady) return DiskStatus::NotReady;
    if (error.failure() == Failure::FileNotFound) return DiskStatus::FileNotFound;
    throw;
  }
}

// Another menu in this folder may have handed over since this program read
// or wrote kov.ovl: what comes next reads this program's hand-off again.
// A file that cannot be read is left as it is, as it would be alone.
void keepOwnHandoff(const Suite& suite) {
  try {
    const std::filesystem::path path = suite.dataPath("kov.ovl");
    if (readHandoff(path, suite.dataName("kov.ovl")) != suite.handoff)
      writeHandoff(path, suite.handoff, suite.dataName("kov.ovl"));
  } catch (const SuiteError&) {
    // The quiet policy of the way out: the next program says what it finds.
  }
}

}  // namespace

bool promptForProgramDisk(Suite& suite) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  screen.setColour(7, 0);
  screen.clear();
  screen.writeAt(8, 23, "I N S E R T   I N   D R I V E   A:");
  screen.writeAt(10, 30, "VORN Program Disk ");
  screen.write("1");
  screen.writeAt(18, 24, "Press any key except Esc to continue");
  screen.writeAt(20, 28, "Press Esc to terminate");
  for (;;) {
    // The key comes before the lookup, so every new try waits for the member, who may change the
    // disk meanwhile.
    if (keys::code(readKey(suite)) == keys::kEsc) {
      screen.setColour(7, 0);
      screen.clear();
      return false;
    }
    bool found = false;
    const DiskStatus status = checkProgramDisk(suite, found);
    // A lookup that finds nothing and a FileNotFound failure are treated alike: both get the
    // "Incorrect or corrupted disk" message and another round.
    if (status != DiskStatus::NotReady && found) return true;
    const char* message = status == DiskStatus::NotReady ? "            Drive not ready              "
                                                         : " Incorrect or corrupted disk in Drive A: ";
    screen.setColour(7, 0);
    // Both messages are 41 characters, columns 20 to 60, so these blanks wipe the earlier one
    // whole.
    screen.writeAt(14, 20, std::string(41, ' '));
    screen.setColour(0, 7);
    screen.writeAt(14, 20, message);
    beep(suite);
  }
}

void returnToMenu(Suite& suite) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setColour(suite, suite.program == Program::VitalLog ? kSharedColours.logLastCell : kSharedColours.lastCell);
  screen.writeAt(25, 80, " ");
  if (suite.driveLetter == 'A') {
    if (!promptForProgramDisk(suite)) return;
    showBanner(screen);
  }
  startProgram(suite, "vorn");
}

void startProgram(Suite& suite, const std::string& name) {
  HandoffLock handoffLock = HandoffLock::take(suite.dataPath("kov.ovl"));
  keepOwnHandoff(suite);
  handoffLock.passOn();
  suite.machine.launcher.replaceWith(name);
  // A launcher that came back without starting the program has failed.
  throw SuiteError(Failure::ProgramNotStarted, name);
}

}  // namespace kov
