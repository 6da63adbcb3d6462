// The data files as another user of the machine, a full disk or an unmounted
// drive would leave them: record copies that are not this file's, modes
// under a strict umask, FIFOs and devices in a file's place, links, the
// leftovers of killed writes, and printers that never take a printout.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/analysis_flow.h"
#include "core/files.h"
#include "core/program.h"
#include "core/record_copy.h"
#include "core/record_lock.h"
#include "estimate/estimate_flow.h"
#include "menu/demo_folder.h"
#include "menu/menu.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/printer_destination.h"
#include "tests/hardening/started_programs.h"
#include "tests/menu/menu_run.h"
#include "tests/vitallog/log_test_support.h"
#include "vitallog/vitallog_flow.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using headless::HeadlessMachine;
using headless::RunResult;
using test::Ended;
using test::kPrograms;
using test::runProgram;
using test::runTheMenu;
using test::sampleFolder;
using test::Started;

fs::perms modeOf(const fs::path& path) {
  return fs::symlink_status(path).permissions();
}

// The process's umask for one test; the old one comes back after it.
class Umask {
 public:
  explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
  ~Umask() { ::umask(previous_); }
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t previous_;
};

// ---------------------------------------------------------------------------
// The record copy beside kov.db2.

class RecordCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeMembers(hm, {first, before});
    after.setLogArea(std::string(MemberRecord::kLogAreaSize, '7'));
  }

  HeadlessMachine hm;
  MemberFile file{hm.file("kov.db2"), "kov.db2"};
  MemberRecord first = test::makeRecord({'w', "First", "Fay"});
  MemberRecord before = test::makeRecord({'r', "Second", "Sam"});
  MemberRecord after = before;
};

// Only a whole copy made for this kov.db2, this record and this write is
// read; any other is passed over and, once the record's lock is held,
// removed, leaving the record as the file holds it.
TEST_F(RecordCopy, OnlyTheCopyOfThisFileAndThisWriteIsRead) {
  const std::string copyName = file.pendingRecordPath(2).filename().string();
  const struct {
    const char* what;
    std::function<void()> leave;
    bool trusted;
  } cases[] = {
      {"the copy of a write cut short", [&] { test::writeRecordCopy(hm, file, 2, before, after); }, true},
      {"774 bytes of a record, planted", [&] { hm.writeFile(copyName, after.bytes()); }, false},
      {"a copy left by the file that was moved away",
       [&] {
         test::writeRecordCopy(hm, file, 2, before, after);
         fs::rename(hm.file("kov.db2"), hm.file("kov.db2.old"));
         test::writeMembers(hm, {first, before});  // a new file of the same bytes
       },
       false},
      {"a backup copied over the file",
       [&] {
         test::writeRecordCopy(hm, file, 2, before, after);
         test::writeMembers(hm, {first, test::makeRecord({'c', "Backup", "Bo"})});  // same file, other bytes
       },
       false},
      {"the copy of another record under this name",
       [&] {
         test::writeRecordCopy(hm, file, 1, before, after);
         fs::rename(file.pendingRecordPath(1), file.pendingRecordPath(2));
       },
       false},
      {"a copy with one byte changed",
       [&] {
         test::writeRecordCopy(hm, file, 2, before, after);
         std::string bytes = hm.readFile(copyName);
         bytes[800] ^= 1;
         hm.writeFile(copyName, bytes);
       },
       false},
      {"a copy others may write",
       [&] {
         test::writeRecordCopy(hm, file, 2, before, after);
         fs::permissions(file.pendingRecordPath(2), fs::perms(0666));
       },
       false},
      {"a link to a sound copy",
       [&] {
         test::writeRecordCopy(hm, file, 2, before, after);
         fs::rename(file.pendingRecordPath(2), hm.file("elsewhere"));
         fs::create_symlink(hm.file("elsewhere"), file.pendingRecordPath(2));
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    fs::remove(file.pendingRecordPath(2));
    c.leave();
    const MemberRecord expected =
        c.trusted ? after : MemberRecord::fromBytes(hm.readFile("kov.db2").substr(774));
    EXPECT_EQ(file.read(2), expected);
    EXPECT_EQ(file.readAll().substr(774), expected.bytes());
    EXPECT_TRUE(
        fs::exists(fs::symlink_status(file.pendingRecordPath(2))));  // readers take no lock, remove nothing
    {
      // The record's editor settles it: a sound copy is written in place,
      // any other goes.
      const RecordLock lock = RecordLock::acquire(file.path(), "kov.db2", 2);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(file.pendingRecordPath(2))));
    EXPECT_EQ(hm.readFile("kov.db2").substr(774), expected.bytes());
    EXPECT_EQ(hm.readFile("kov.db2").substr(0, 774), first.bytes());
    fs::remove(hm.file("elsewhere"));
  }
}

TEST_F(RecordCopy, ACopyOfAnotherUserIsNeverRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the copy to another user";
  test::writeRecordCopy(hm, file, 2, before, after);
  ASSERT_EQ(::chown(file.pendingRecordPath(2).c_str(), 65534, 65534), 0);
  EXPECT_EQ(file.read(2), before);
  EXPECT_EQ(file.readAll().substr(774), before.bytes());
}

// A member added under a number that a copy from an earlier file still
// names is the member typed, not the copy.
TEST_F(RecordCopy, AddingAMemberRemovesAStaleCopyOfItsNumber) {
  const MemberRecord added = test::makeRecord({'c', "New", "Ned"});
  test::writeRecordCopy(hm, file, 2, added, after);
  fs::resize_file(hm.file("kov.db2"), 774);  // the file cut back to one record, in place
  EXPECT_EQ(file.append(added), 2);
  EXPECT_FALSE(fs::exists(file.pendingRecordPath(2)));
  EXPECT_EQ(file.read(2), added);
}

// ---------------------------------------------------------------------------
// File modes.

TEST(FileModes, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
  const Umask strict(077);
  HeadlessMachine hm;
  test::typeNewMember(hm, {'r', "Private", "Pat", 'f', 5, 6});
  hm.keyboard.press(keys::Enter);
  hm.keyboard.press("v");  // the log: the menu writes kov.ovl
  EXPECT_EQ(test::runMenuOn(hm).program, "vitallog");
  for (const char* name : {"kov.db2", "kov.cnf", "kov.ovl"})
    EXPECT_EQ(modeOf(hm.file(name)), fs::perms(0600)) << name;

  ASSERT_EQ(makeDemoFolder(hm.file("demo")), DemoResult::Made);
  for (const char* name : {"kov.db2", "kov.cnf", "kov.ovl"}) {
    EXPECT_EQ(modeOf(hm.file("demo") / name), fs::perms(0600)) << "demo " << name;
  }

  // A file the member made readable to the group stays so when replaced.
  fs::permissions(hm.file("kov.cnf"), fs::perms(0640));
  replaceFileAtomically(hm.file("kov.cnf"), "\"1\",\"2\",\"3\",\"2\",\"0\"\r\n", "kov.cnf");
  EXPECT_EQ(modeOf(hm.file("kov.cnf")), fs::perms(0640));
}

// ---------------------------------------------------------------------------
// What is not a regular file.

// A FIFO with nobody at its other end would block open() for ever; a link
// to /dev/zero would be read until memory runs out.
void putInPlace(HeadlessMachine& hm, const std::string& name, bool fifo) {
  fs::remove(hm.file(name));
  if (fifo) {
    ASSERT_EQ(::mkfifo(hm.file(name).c_str(), 0600), 0);
  } else {
    fs::create_symlink("/dev/zero", hm.file(name));
  }
}

TEST(NotARegularFile, EveryProgramRefusesKovOvlAndKovDb2AndUsesDefaultsForKovCnf) {
  for (const bool fifo : {true, false}) {
    for (const Started& started : kPrograms) {
      for (const std::string name : {"kov.ovl", "kov.db2"}) {
        SCOPED_TRACE(std::string(fifo ? "a FIFO" : "/dev/zero") + " as " + name + " in " + started.name);
        HeadlessMachine hm;
        sampleFolder(hm, started.mode);
        putInPlace(hm, name, fifo);
        const Ended ended = runProgram(hm, started);
        EXPECT_EQ(ended.run.end, RunResult::End::Returned);
        EXPECT_EQ(ended.end.status, 2);
        EXPECT_EQ(ended.end.message, "Bad file format: " + name + " is not a regular file");
      }
      SCOPED_TRACE(std::string(fifo ? "a FIFO" : "/dev/zero") + " as kov.cnf in " + started.name);
      HeadlessMachine hm;
      sampleFolder(hm, started.mode);
      putInPlace(hm, "kov.cnf", fifo);
      // The program runs on the defaults until it waits for a key.
      EXPECT_EQ(runProgram(hm, started).run.end, RunResult::End::KeysExhausted);
    }
  }
}

TEST(NotARegularFile, TheMenuNamesTheFileAndReplacesNothing) {
  for (const bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "/dev/zero");
    HeadlessMachine db2;
    test::writeSettingsFile(db2, "1", "1");
    putInPlace(db2, "kov.db2", fifo);
    db2.keyboard.press(keys::Enter);
    const Ended members = runTheMenu(db2);
    EXPECT_EQ(members.end.message, "kov.db2 is not a regular file. Nothing was changed.");
    EXPECT_FALSE(fs::is_regular_file(db2.file("kov.db2")));

    HeadlessMachine cnf;
    test::writeMembers(cnf, {test::makeRecord({})});
    putInPlace(cnf, "kov.cnf", fifo);
    cnf.keyboard.press(keys::Enter);  // no new kov.cnf over a FIFO or a device
    const Ended settings = runTheMenu(cnf);
    EXPECT_EQ(settings.end.status, 2);
    EXPECT_EQ(settings.end.message, "kov.cnf is not a regular file. Nothing was changed.");
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(cnf.file("kov.cnf"))));
    // Nor does anything else write through it.
    EXPECT_THROW(replaceFileAtomically(cnf.file("kov.cnf"), "1,2,3,1,1\r\n", "kov.cnf"), SuiteError);
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(cnf.file("kov.cnf"))));
  }
}

TEST(NotARegularFile, AOneLineFileLargerThanALineIsABadFileFormat) {
  HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({})});
  hm.writeFile("kov.cnf", "\"1\",\"2\",\"3\",\"2\",\"1\"\r\n" + std::string(kOneLineFileLimit, ' '));
  hm.keyboard.press(keys::Esc);
  EXPECT_EQ(runTheMenu(hm).end.message,
            "kov.cnf holds more than 4096 bytes, more than a line of items. Nothing was changed.");
}

// ---------------------------------------------------------------------------
// Links.

TEST(Links, AKovDb2LinkToAMissingDriveIsReportedAndNothingIsWritten) {
  HeadlessMachine hm;
  fs::create_symlink("/media/kov-no-such-drive/kov.db2", hm.file("kov.db2"));
  hm.keyboard.press(keys::Enter);
  const Ended menu = runTheMenu(hm);
  EXPECT_EQ(menu.end.status, 2);
  EXPECT_EQ(menu.end.message,
            "kov.db2 cannot be read: Disk not ready: kov.db2 is a link to a file that is not there. "
            "Nothing was changed.");
  EXPECT_TRUE(fs::is_symlink(hm.file("kov.db2")));
  EXPECT_FALSE(fs::exists(hm.file("kov.cnf")));

  test::writeHandoffFile(hm, test::handoffFor("l", 1, 1, "Smith, Anna"));
  const Ended log = runProgram(hm, test::kVitalLog);
  EXPECT_EQ(log.end.message, "Disk not ready: kov.db2 is a link to a file that is not there");
  EXPECT_TRUE(fs::is_symlink(hm.file("kov.db2")));
  EXPECT_THROW(MemberFile(hm.file("kov.db2"), "kov.db2").append(test::makeRecord({})), SuiteError);
  EXPECT_FALSE(fs::exists(hm.file("kov.db2")));  // still a link to nothing
}

TEST(Links, ReplacingALinkedFileWritesItsTargetAndKeepsTheLink) {
  HeadlessMachine hm;
  fs::create_directory(hm.file("shared"));
  hm.writeFile("shared/kov.cnf", "\"1\",\"2\",\"3\",\"2\",\"1\"\r\n");
  fs::create_symlink("shared/kov.cnf", hm.file("kov.cnf"));
  replaceFileAtomically(hm.file("kov.cnf"), "\"1\",\"2\",\"3\",\"1\",\"0\"\r\n", "kov.cnf");
  EXPECT_TRUE(fs::is_symlink(hm.file("kov.cnf")));
  EXPECT_EQ(hm.readFile("shared/kov.cnf"), "\"1\",\"2\",\"3\",\"1\",\"0\"\r\n");

  // The log program leaving after a save rewrites kov.ovl through its link.
  sampleFolder(hm, "l");
  fs::rename(hm.file("kov.ovl"), hm.file("shared/kov.ovl"));
  fs::create_symlink(hm.file("shared/kov.ovl"), hm.file("kov.ovl"));
  test::pressKeys(hm, {keys::CtrlS, keys::Esc});
  EXPECT_EQ(test::runVitalLogProgram(hm).program, "vorn");
  EXPECT_TRUE(fs::is_symlink(hm.file("kov.ovl")));
  EXPECT_EQ(readHandoff(hm.file("shared/kov.ovl"), "kov.ovl").text3, "v");
}

// ---------------------------------------------------------------------------
// Leftovers of writes that were killed.

TEST(Leftovers, TheMenuRemovesWhatNoWriterHoldsAndNothingElse) {
  HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({})});
  test::writeSettingsFile(hm, "1", "1");
  const std::vector<std::string> abandoned = {".kov.ovl.Ab3dE9",        ".kov.cnf.x9y8z7",
                                              "..kov.db2.1.new.QwErTy", ".kov.db2.before-repair.ZZ00zz",
                                              ".kov.db2.7.new",         ".kov-suite.cnf.Qq11Ww"};
  const std::vector<std::string> kept = {".kov.cnf.Held00", ".kov.ovl.notes", "kov.db2.before-repair",
                                         ".kov.prn.Ab3dE9", "notes.txt"};
  for (const auto& name : abandoned) hm.writeFile(name, "unfinished");
  for (const auto& name : kept) hm.writeFile(name, "keep");
  // One that another copy of the suite is writing right now.
  const FileHandle writer(::open(hm.file(".kov.cnf.Held00").c_str(), O_RDWR | O_CLOEXEC));
  struct flock lock {};
  lock.l_type = F_WRLCK;
  ASSERT_EQ(::fcntl(writer.get(), F_OFD_SETLK, &lock), 0);

  test::runMenuOn(hm);
  for (const auto& name : abandoned) EXPECT_FALSE(fs::exists(hm.file(name))) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(hm.file(name))) << name;
}

// ---------------------------------------------------------------------------
// A full disk during a log save.

TEST(FullDisk, ASaveWithoutItsCopyIsStoredInPlaceAndSaysSo) {
  HeadlessMachine hm;
  sampleFolder(hm, "l");
  // A folder of the copy's name: the copy cannot be put in place, as on a
  // full disk, while the record itself can still be written.
  fs::create_directories(MemberFile(hm.file("kov.db2"), "kov.db2").pendingRecordPath(1) / "x");
  const std::string before = hm.readFile("kov.db2");
  test::WatchingKeyboard keyboard{hm.keyboard, hm.screen};
  Machine machine{hm.screen, keyboard, hm.clock, hm.speaker, hm.printer, hm.launcher, hm.disk};
  test::pressKeys(hm, {keys::CtrlHome, "9", keys::CtrlS});
  hm.run([&](Machine&) { return runSuiteProgram(machine, Program::VitalLog, runVitalLog).status; });
  ASSERT_EQ(keyboard.rowsSeen.size(), 1u);
  EXPECT_EQ(keyboard.rowsSeen[0].substr(0, 36), " Log saved without its safety copy -")
      << keyboard.rowsSeen[0];
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  EXPECT_NE(hm.readFile("kov.db2"), before);
  EXPECT_EQ(hm.readFile("kov.db2").substr(0, MemberRecord::kLogAreaOffset),
            before.substr(0, MemberRecord::kLogAreaOffset));
}

// The saved mark in kov.ovl is how the menu tells the member the log was
// stored; when it cannot be written the log program says so itself.
TEST(FullDisk, ALostSavedMarkIsToldBeforeTheMenuComes) {
  HeadlessMachine hm;
  sampleFolder(hm, "l");
  test::pressKeys(hm, {keys::CtrlHome, "9", keys::CtrlS, keys::Esc});
  const RunResult result = test::runVitalLogProgram(hm, [&](Suite&) {
    fs::remove(hm.file("kov.ovl"));
    fs::create_directories(hm.file("kov.ovl/x"));  // what stands there cannot be replaced
  });
  EXPECT_EQ(result.program, "vorn");
  EXPECT_EQ(hm.row(25).substr(0, std::strlen(kSavedMarkNotWrittenText)), kSavedMarkNotWrittenText);
}

// ---------------------------------------------------------------------------
// Printers that never take the printout.

PrintJob pageOf(std::size_t lines) {
  return PrintJob{std::vector<std::string>(lines, std::string(79, 'x'))};
}

std::string printerFailure(DestinationPrinter& printer, const PrintJob& job) {
  try {
    printer.print(job);
  } catch (const SuiteError& error) {
    EXPECT_EQ(error.failure(), Failure::PrinterError);
    return error.subject();
  }
  return "printed";
}

// A keyboard as a pipe the test types into.
struct TestKeys {
  TestKeys() {
    EXPECT_EQ(::pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
    watch.fd = fds[0];
    watch.escPressed = [this] {
      char key = 0;
      bool esc = false;
      while (::read(fds[0], &key, 1) == 1) esc = esc || key == '\x1b';
      return esc;
    };
  }
  ~TestKeys() {
    ::close(fds[0]);
    ::close(fds[1]);
  }
  void type(const std::string& keys) const {
    EXPECT_EQ(::write(fds[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  int fds[2] = {-1, -1};
  KeyWatch watch;
};

TEST(SilentPrinter, AFifoNobodyReadsFailsAtOnce) {
  HeadlessMachine hm;
  ASSERT_EQ(::mkfifo(hm.file("lp0").c_str(), 0600), 0);
  DestinationPrinter printer(parsePrinterSetting(hm.file("lp0").string(), hm.file("kov.prn")));
  EXPECT_EQ(printerFailure(printer, pageOf(3)), hm.file("lp0").string() + ": nothing reads it");
}

TEST(SilentPrinter, APrinterThatStopsTakingIsGivenUpAfterItsTime) {
  HeadlessMachine hm;
  ASSERT_EQ(::mkfifo(hm.file("lp0").c_str(), 0600), 0);
  // A reader that never reads: the FIFO fills and stays full.
  const FileHandle reader(::open(hm.file("lp0").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  const TestKeys keys;
  keys.type("ab");  // keys other than Esc do not give up
  DestinationPrinter file(parsePrinterSetting(hm.file("lp0").string(), hm.file("kov.prn")), keys.watch, 0.3);
  EXPECT_EQ(printerFailure(file, pageOf(2000)),
            hm.file("lp0").string() + " did not take the printout in 0.3 seconds");

  DestinationPrinter command(parsePrinterSetting("|sleep 600", hm.file("kov.prn")), keys.watch, 0.3);
  EXPECT_EQ(printerFailure(command, pageOf(2000)), "sleep did not take the printout in 0.3 seconds");
  EXPECT_EQ(printerFailure(command, pageOf(3)), "sleep did not finish in 0.3 seconds");
}

TEST(SilentPrinter, EscGivesUpOnACommandThatNeverReads) {
  HeadlessMachine hm;
  const TestKeys keys;
  DestinationPrinter printer(parsePrinterSetting("|sleep 600", hm.file("kov.prn")), keys.watch);
  keys.type("x\x1b");
  EXPECT_EQ(printerFailure(printer, pageOf(2000)), "sleep: given up with Esc");
  keys.type("\x1b");
  EXPECT_EQ(printerFailure(printer, pageOf(3)), "sleep: given up with Esc");
}

TEST(SilentPrinter, TheReasonNamesAMissingCommand) {
  HeadlessMachine hm;
  DestinationPrinter printer(
      parsePrinterSetting("|kov-no-such-printer-command -d office", hm.file("kov.prn")));
  EXPECT_EQ(printerFailure(printer, pageOf(3)), "kov-no-such-printer-command: not found");
}

}  // namespace
}  // namespace kov
