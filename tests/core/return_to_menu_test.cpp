// The way back to the menu program, and the program-disk prompt of drive A.
#include "core/return_to_menu.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/program.h"
#include "platform/keys.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

// Starts up from drive A (data on B) and runs the return to the menu.
RunResult returnFromDriveA(HeadlessMachine& hm, bool programDisk) {
  // The programs stand on A and the data on B, so the member and handoff files are written under
  // B/. With `programDisk` false the menu program is not found on A.
  const auto b = hm.runFromDriveA(programDisk);
  test::writeMembers(hm, {test::makeRecord({})}, "B/kov.db2");
  test::writeHandoffFile(hm, test::handoffFor("p", 1, 1), "B/kov.ovl");
  return hm.run([](Machine& m) {
    return runSuiteProgram(m, Program::Analysis, [](Suite& s) { returnToMenu(s); }).status;
  });
}

TEST(ReturnToMenu, FromDriveCStartsTheMenuAtOnce) {
  HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({})});
  test::writeHandoffFile(hm, test::handoffFor("p", 1, 1));
  const RunResult result = hm.run([](Machine& m) {
    return runSuiteProgram(m, Program::Analysis, [](Suite& s) { returnToMenu(s); }).status;
  });
  EXPECT_EQ(result.end, RunResult::End::Replaced);
  EXPECT_EQ(result.program, "vorn");
  EXPECT_EQ(hm.row(8), std::string(80, ' '));  // no prompt
}

// Drive A whose disk is changed for the right one after the first check.
class DiskChangedAfterFirstCheck : public Disk {
 public:
  // The wrapped disk is held by reference and must outlive this object.
  explicit DiskChangedAfterFirstCheck(MappedDisk& disk) : disk_(disk) {}
  char driveLetter() override { return disk_.driveLetter(); }
  std::filesystem::path resolve(std::string_view name) override { return disk_.resolve(name); }
  // The answer is taken before the file is created, so the first check still fails and the second
  // finds the program. Creating the file first would make the first key succeed and leave the beep
  // untested.
  bool programOnDriveA(std::string_view name) override {
    const bool found = disk_.programOnDriveA(name);
    if (++checks_ == 1) std::ofstream(*disk_.map().driveA / "vorn") << "#!/bin/sh\n";
    return found;
  }

 private:
  MappedDisk& disk_;
  int checks_ = 0;
};

TEST(ReturnToMenu, DiskPromptWrongDiskThenRightDisk) {
  HeadlessMachine hm;
  hm.runFromDriveA(false);
  test::writeMembers(hm, {test::makeRecord({})}, "B/kov.db2");
  test::writeHandoffFile(hm, test::handoffFor("p", 1, 1), "B/kov.ovl");
  DiskChangedAfterFirstCheck disk(hm.disk);
  // The devices are those of `hm` except for the disk, so the screen, keys and beeps can still be
  // read through `hm` afterwards.
  Machine machine{hm.screen, hm.keyboard, hm.clock, hm.speaker, hm.printer, hm.launcher, disk};
  hm.keyboard.press("x", 1.0);
  hm.keyboard.press(keys::F3, 2.0);  // any key but Esc, an extended one too

  // The machine handed in is ignored on purpose: it would use the plain disk, on which the program
  // never appears.
  const RunResult result = hm.run([&](Machine&) {
    return runSuiteProgram(machine, Program::Analysis, [&](Suite& s) { returnToMenu(s); }).status;
  });
  EXPECT_EQ(result.end, RunResult::End::Replaced);
  EXPECT_EQ(result.program, "vorn");
  EXPECT_EQ(hm.text(8, 23, 34), "I N S E R T   I N   D R I V E   A:");
  EXPECT_EQ(hm.text(10, 30, 19), "VORN Program Disk 1");
  EXPECT_EQ(hm.text(18, 24, 36), "Press any key except Esc to continue");
  EXPECT_EQ(hm.text(20, 28, 22), "Press Esc to terminate");
  // The first key found the wrong disk: one beep, at its time.
  ASSERT_EQ(hm.speaker.beeps.size(), 1u);
  // Equal to the time of the first key, which shows that the check follows a key press and that
  // the second key, at 2.0, caused no beep.
  EXPECT_DOUBLE_EQ(hm.speaker.beeps[0], 1.0);
  // The second passed and the banner replaced the message.
  EXPECT_EQ(hm.text(14, 20, 41), "          Please wait: Working           ");
  EXPECT_EQ(hm.screen.attrAt(14, 20), 0x70);
  // The text starts at column 20 with ten blanks and "Please wait: ", so column 43 is the "W" of
  // "Working". That word has the blink bit 0x80 on top of black on grey.
  EXPECT_EQ(hm.screen.attrAt(14, 43), 0x80 | 0x70);
}

// After the message the prompt waits for another key. The queue is empty by then, so the run ends
// with KeysExhausted and leaves the message on the screen.
TEST(ReturnToMenu, TheWrongDiskMessage) {
  HeadlessMachine hm;
  hm.keyboard.press("x");
  EXPECT_EQ(returnFromDriveA(hm, false).end, RunResult::End::KeysExhausted);
  EXPECT_EQ(hm.text(14, 20, 41), " Incorrect or corrupted disk in Drive A: ");
  EXPECT_EQ(hm.screen.attrAt(14, 20), 0x70);
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
}

TEST(ReturnToMenu, DriveNotReadyWhenTheDriveFolderIsGone) {
  HeadlessMachine hm;
  hm.keyboard.press("x");
  const auto b = hm.runFromDriveA(true);
  test::writeMembers(hm, {test::makeRecord({})}, "B/kov.db2");
  test::writeHandoffFile(hm, test::handoffFor("p", 1, 1), "B/kov.ovl");
  hm.run([&](Machine& m) {
    return runSuiteProgram(m, Program::Analysis,
                           [&](Suite& s) {
                             std::filesystem::remove_all(hm.dir() / "A");
                             returnToMenu(s);
                           })
        .status;
  });
  EXPECT_EQ(hm.text(14, 20, 41), "            Drive not ready              ");
}

// The right disk is in the drive, so it is Esc alone that keeps the menu from starting. The prompt
// is wiped, the status is 0 and the handoff file keeps its contents.
TEST(ReturnToMenu, EscAtThePromptEndsWithoutStartingAnything) {
  HeadlessMachine hm;
  hm.keyboard.press(keys::Esc);
  const RunResult result = returnFromDriveA(hm, true);
  EXPECT_EQ(result.end, RunResult::End::Returned);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(hm.row(8), std::string(80, ' '));
  EXPECT_EQ(hm.readFile("B/kov.ovl"), formatHandoff(test::handoffFor("p", 1, 1)));

  // An extended key whose scan code is 27 counts as Esc too.
  HeadlessMachine extended;
  extended.keyboard.press(keys::extended(27));
  EXPECT_EQ(returnFromDriveA(extended, true).end, RunResult::End::Returned);
}

TEST(ReturnToMenu, AMenuProgramThatCannotStartIsReported) {
  HeadlessMachine hm;
  hm.launcher.missing = {"vorn"};
  test::writeMembers(hm, {test::makeRecord({})});
  test::writeHandoffFile(hm, test::handoffFor("p", 1, 1));
  // Kept outside the lambda because the machine's run is given only the status, while the message
  // is to be checked too.
  ProgramEnd end;
  hm.run([&](Machine& m) {
    end = runSuiteProgram(m, Program::Analysis, [](Suite& s) { returnToMenu(s); });
    return end.status;
  });
  EXPECT_EQ(end.status, 2);
  EXPECT_EQ(end.message, "Program not started: vorn: not found");
  EXPECT_EQ(hm.text(10, 25, 36), "Program not started: vorn: not found");
}

}  // namespace
}  // namespace kov
