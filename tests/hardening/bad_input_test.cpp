// Damaged or hostile input as a new member might meet it: each stops the
// program with a clear message, or is shown harmlessly, and no data file
// changes.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/analysis_flow.h"
#include "core/program.h"
#include "estimate/estimate_flow.h"
#include "menu/menu.h"
#include "platform/keys.h"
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
using test::kAnalysis;
using test::kEstimate;
using test::kSelection;
using test::kVitalLog;
using test::runProgram;
using test::sampleFolder;
using test::Started;

// A snapshot of the three data files' contents. The defaulted comparison covers all three strings,
// so a single changed byte in one of them makes two snapshots differ.
struct Files {
  explicit Files(const HeadlessMachine& hm)
      : db2(hm.readFile("kov.db2")), ovl(hm.readFile("kov.ovl")), cnf(hm.readFile("kov.cnf")) {}
  bool operator==(const Files&) const = default;
  std::string db2, ovl, cnf;
};

TEST(BadInput, EachProgramStopsAtStartUpWithTheReasonAndChangesNothing) {
  // Each damage gets the program's own mode letter, because kov.ovl carries it as item 2 and a
  // rewritten file must still name the right mode.
  const struct {
    const char* what;
    std::function<void(HeadlessMachine&, const std::string& mode)> damage;
    std::string message;
  } cases[] = {
      {"kov.ovl with five items",
       [](HeadlessMachine& hm, const std::string& mode) {
         // The line end separates items as a comma does: four items stand on the first line and
         // the name is the fifth, so the file ends where item 6 is looked for.
         hm.writeFile("kov.ovl", "\"1\",\"" + mode + "\",\"\",1\r\n\"Smith, Anna\"\r\n");
       },
       "Input past end of file: kov.ovl"},
      {"a text where the record number belongs",
       [](HeadlessMachine& hm, const std::string& mode) {
         hm.writeFile("kov.ovl", "\"1\",\"" + mode + "\",\"\",one,\"Smith, Anna\",1\r\n");
       },
       "Bad file format: kov.ovl item 4 is not a number"},
      {"a text where the entry number belongs",
       [](HeadlessMachine& hm, const std::string& mode) {
         hm.writeFile("kov.ovl", "\"1\",\"" + mode + "\",\"\",1,\"Smith, Anna\",first\r\n");
       },
       "Bad file format: kov.ovl item 6 is not a number"},
      {"record number 40000",
       [](HeadlessMachine& hm, const std::string& mode) {
         hm.writeFile("kov.ovl", "\"1\",\"" + mode + "\",\"\",40000,\"Smith, Anna\",1\r\n");
       },
       "Overflow: kov.ovl item 4 is 40000, beyond -32768 to 32767"},
      {"the member's record cut off before its end",
       [](HeadlessMachine& hm, const std::string&) {
         // A record takes 774 bytes, so 700 leave record 1 incomplete even though the file exists
         // and can be read.
         hm.writeFile("kov.db2", hm.readFile("kov.db2").substr(0, 700));
       },
       "Bad record number: kov.db2 record 1"},
      {"kov.ovl larger than a line of items",
       [](HeadlessMachine& hm, const std::string& mode) {
         // The six items at the front are sound; only the 5000 blanks after them push the file
         // over the limit, so the size alone must cause the refusal.
         hm.writeFile("kov.ovl",
                      "\"1\",\"" + mode + "\",\"\",1,\"Smith, Anna\",1\r\n" + std::string(5000, ' '));
       },
       "Bad file format: kov.ovl holds more than 4096 bytes, more than a line of items"},
  };
  for (const auto& c : cases) {
    for (const Started& started : test::kPrograms) {
      SCOPED_TRACE(std::string(c.what) + " in " + started.name);
      HeadlessMachine hm;
      sampleFolder(hm, started.mode);
      c.damage(hm, started.mode);
      // Taken after the damage, so that the comparison at the end shows what the program changed
      // and not what the test did.
      const Files before(hm);
      // These keys would edit, save and leave if the program got as far as reading them. All four
      // must still be pending afterwards, which proves that it stopped before taking any input.
      test::pressKeys(hm, {"5", keys::CtrlS, keys::Enter, keys::Esc});
      const Ended ended = runProgram(hm, started);
      EXPECT_EQ(ended.run.end, RunResult::End::Returned);
      EXPECT_EQ(ended.end.status, 2);
      EXPECT_EQ(ended.end.message, c.message);
      EXPECT_EQ(hm.text(10, 25, static_cast<int>(c.message.size())), c.message);
      EXPECT_EQ(hm.keyboard.pending(), 4u);
      EXPECT_TRUE(Files(hm) == before);
    }
  }
}

// Bytes of no text file: the programs read five odd settings from it (any
// scheme character but "1" and "2" is the monochrome one) and go on.
TEST(BadInput, AKovCnfOfGarbageLeavesTheProgramsWorking) {
  std::string garbage;
  // The product wraps at 32 bits and its top byte is kept: k = 1 gives 0x9E and k = 2 gives 0x3C.
  // The bytes look random but are the same in every run, so a failure can be repeated.
  for (int k = 0; k < 3 * 1024 * 1024; ++k) garbage += static_cast<char>((k * 2654435761u) >> 24);
  for (const Started& started : test::kPrograms) {
    SCOPED_TRACE(started.name);
    HeadlessMachine hm;
    sampleFolder(hm, started.mode);
    hm.writeFile("kov.cnf", garbage);
    const Files before(hm);
    // No key was queued, so running out of keys means that the program got through start-up and
    // asked for one.
    EXPECT_EQ(runProgram(hm, started).run.end, RunResult::End::KeysExhausted);
    EXPECT_TRUE(Files(hm) == before);
  }
}

// A last name and a first name of control bytes, as a damaged kov.db2 may
// hold: every program shows them as the bytes they are (the terminal draws
// each as its glyph), and the hand-off the menu writes stays six items.
TEST(BadInput, ANameOfControlBytesTravelsThroughTheSuite) {
  // The literal is split after \x9b because a hex escape takes in every hex digit that follows,
  // and the "1" would become part of it. The first name is split before "7" for the same reason.
  std::string last =
      "\x1b[2J\a\x1b]0;\b\r\n\x9b"
      "1m\x7f";
  std::string first =
      "\x1b[H\x1b(0\x0f\x1a\x1b"
      "7\"\r";
  std::string bytes = test::recordWithLog({'r', "", "", 'm', 5, 10}, test::sampleEntries(1)).bytes();
  // The names are written into the raw record at bytes 2 and 22. The last name has 16 bytes and so
  // ends before the first name begins. Replacing as many bytes as are put in keeps the record's
  // length and the place of everything behind the names.
  bytes.replace(2, last.size(), last);
  bytes.replace(22, first.size(), first);
  HeadlessMachine hm;
  test::writeMembers(hm, {MemberRecord::fromBytes(bytes)});
  test::writeSettingsFile(hm, "1", "1");
  // The hand-off starts out in mode "l", so the "p" expected below can only come from the menu's
  // own write. From here each program reads the kov.ovl that the one before it left, and the order
  // of the runs matters.
  test::writeHandoffFile(hm, test::handoffFor("l", 1, 0, ""));

  // The menu starts the precise analysis, that is the entry selection.
  hm.keyboard.type("p");
  EXPECT_EQ(test::runMenuOn(hm).program, "vitallog");
  const HandoffState handed = parseHandoff(hm.readFile("kov.ovl"));
  EXPECT_EQ(handed.modeLetter, "p");
  EXPECT_EQ(handed.recordNumber, 1);
  EXPECT_EQ(handed.entryNumber, 0);

  // Enter accepts the entry the selection offers, which turns entry number 0 in the hand-off into
  // 1.
  hm.keyboard.press(keys::Enter);
  EXPECT_EQ(runProgram(hm, kSelection).run.program, "vor6ovl");
  EXPECT_EQ(parseHandoff(hm.readFile("kov.ovl")).entryNumber, 1);
  EXPECT_EQ(runProgram(hm, kAnalysis).run.end, RunResult::End::KeysExhausted);
  // The first 12 bytes run up to and including the line feed, so they hold escape sequences, a
  // bell, a backspace and a carriage return. Finding them unbroken in the top row shows that none
  // was dropped or acted on.
  EXPECT_NE(hm.screen.bytesAt(1, 1, 80).find(last.substr(0, 12)), std::string::npos);
}

// Runs `check` in a child process that may not write the folder: as the
// user nobody when this is root (whom permissions do not bind). The child
// reports what it saw as one line; empty when the check cannot run here.
std::string asUserWhoCannotWrite(const std::function<std::string()>& check) {
  int report[2];
  if (::pipe(report) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) return {};
  if (child == 0) {
    ::close(report[0]);
    std::string seen;
    // Groups and group id go before the user id, because once root is given up the process may no
    // longer change them. A process that is not root skips all three calls.
    const bool dropped =
        ::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0);
    // If the rights could not be dropped, the check is not run and the text stays empty, which the
    // caller takes as a reason to skip.
    if (dropped) seen = check();
    const bool written = ::write(report[1], seen.data(), seen.size()) == static_cast<ssize_t>(seen.size());
    ::_exit(written ? 0 : 1);  // without the parent's clean-up of the folder
  }
  ::close(report[1]);
  std::string seen;
  char buffer[512];
  // Reading ends only when no write end of the pipe is open, which is why the parent closed its
  // own first. It also comes before waitpid: a child with more text than the pipe holds would
  // otherwise block while the parent waited for it.
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
    seen.append(buffer, static_cast<std::size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return seen;
}

// Read-only files alone are not enough, since a file can be replaced by renaming another over it
// when the folder is writable. The folder therefore loses its write permission too, but keeps
// execute so that the files in it can still be opened. Others get read access because the child
// may run as a different user.
void makeReadOnly(HeadlessMachine& hm) {
  for (const char* name : {"kov.db2", "kov.ovl", "kov.cnf"}) {
    fs::permissions(hm.file(name), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  }
  fs::permissions(hm.dir(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
}

TEST(BadInput, AReadOnlyDataFolderIsSaidSoAndNothingIsLost) {
  const struct {
    const char* what;
    const char* mode;
    // Each case boils its outcome down to one string, the only thing that comes back from the
    // child process. Endings are passed as the number of their enum value for that reason.
    std::function<std::string(HeadlessMachine&)> run;
    std::string seen;
  } cases[] = {
      {"the log editor stops at start-up", "l",
       [](HeadlessMachine& hm) { return runProgram(hm, kVitalLog).end.message; },
       "Device fault: kov.db2 cannot be written: Permission denied"},
      {"the entry selection cannot hand the entry over", "p",
       [](HeadlessMachine& hm) {
         hm.keyboard.press(keys::Enter);
         test::WatchingKeyboard keyboard(hm.keyboard, hm.screen);
         // The same devices as the headless machine's own, except that the keyboard also records
         // rows of the screen. The callback below ignores the machine it is handed and uses this
         // one.
         Machine machine{hm.screen, keyboard, hm.clock, hm.speaker, hm.printer, hm.launcher, hm.disk};
         const RunResult run = hm.run(
             [&](Machine&) { return runSuiteProgram(machine, Program::VitalLog, runVitalLog).status; });
         // The emptiness test must come first, as back() on an empty vector is undefined.
         const bool said = !keyboard.rowsSeen.empty() &&
                           keyboard.rowsSeen.back().find(kHandoffNotWrittenText) != std::string::npos;
         return run.program + (said ? ": said so" : ": said nothing");
       },
       "vorn: said so"},
      {"the analysis runs", "p",
       [](HeadlessMachine& hm) {
         return std::to_string(static_cast<int>(runProgram(hm, kAnalysis).run.end));
       },
       std::to_string(static_cast<int>(RunResult::End::KeysExhausted))},
      {"the estimate runs", "e",
       [](HeadlessMachine& hm) {
         return std::to_string(static_cast<int>(runProgram(hm, kEstimate).run.end));
       },
       std::to_string(static_cast<int>(RunResult::End::KeysExhausted))},
      {"the menu starts no log", "p",
       [](HeadlessMachine& hm) {
         hm.keyboard.type("v");
         test::runMenuOn(hm);
         return test::noticeRow(hm);
       },
       "Vital signs log not started - kov.db2 cannot be written: Permission denied"},
      {"the menu starts no analysis", "p",
       [](HeadlessMachine& hm) {
         hm.keyboard.type("p");
         test::runMenuOn(hm);
         return test::noticeRow(hm);
       },
       "vitallog not started - kov.ovl cannot be written: Permission denied"},
      {"the menu changes no member", "p",
       [](HeadlessMachine& hm) {
         // Opens the members, changes one field and tries to store it, so the refusal comes from
         // the write and not from opening the form.
         test::pressKeys(hm, {"m", keys::F3, keys::Tab, "X", keys::F2});
         test::runMenuOn(hm);
         return test::noticeRow(hm);
       },
       "Not stored - Device fault: kov.db2 cannot be written: Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine hm;
    sampleFolder(hm, c.mode);
    const Files before(hm);
    makeReadOnly(hm);
    // The child works on a forked copy of the machine, so its keys and screen never reach this
    // one. Only the folder on disk is shared, and that is what the comparisons below read.
    const std::string seen = asUserWhoCannotWrite([&] { return c.run(hm); });
    // Skipping leaves the whole test, not just this case.
    if (seen.empty()) GTEST_SKIP() << "no user here who cannot write the folder";
    EXPECT_NE(seen.find(c.seen), std::string::npos) << seen;
    EXPECT_EQ(hm.readFile("kov.db2"), before.db2);
    EXPECT_EQ(hm.readFile("kov.cnf"), before.cnf);
  }
}

}  // namespace
}  // namespace kov
