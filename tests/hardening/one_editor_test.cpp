// Two copies of the suite on one kov.db2: while one edits a member's log, no
// other copy may write that record; those that only read are not held up.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "analysis/analysis_flow.h"
#include "core/program.h"
#include "estimate/estimate_flow.h"
#include "menu/menu.h"
#include "platform/keys.h"
#include "tests/menu/menu_run.h"
#include "tests/vitallog/log_test_support.h"
#include "vitallog/vitallog_flow.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

const std::string kInUse = "In use: the log of record 1 is being edited in another copy of the suite";

// Two members with logs; kov.ovl sends the log program to `record` in `mode`.
void twoMembers(HeadlessMachine& hm, const std::string& mode = "l", std::int16_t record = 1) {
  test::writeMembers(hm, {test::recordWithLog({'r', "Smith", "Anna"}, test::sampleEntries(2)),
                          test::recordWithLog({'w', "Jones", "Bo", 'm'}, test::sampleEntries(3))});
  test::writeHandoffFile(hm, test::handoffFor(mode, record, 1, "Smith, Anna"));
  test::writeSettingsFile(hm, "1", "1");
}

struct Files {
  explicit Files(const HeadlessMachine& hm)
      : db2(hm.readFile("kov.db2")), ovl(hm.readFile("kov.ovl")), cnf(hm.readFile("kov.cnf")) {}
  bool operator==(const Files&) const = default;
  std::string db2, ovl, cnf;
};

// The log program as a second copy starts it: keys that would type into
// entry 3 and save it.
ProgramEnd runSecondLogEditor(HeadlessMachine& hm, RunResult& result) {
  hm.keyboard.type("5");
  test::pressKeys(hm, {keys::CtrlS, keys::Esc});
  ProgramEnd end;
  result = hm.run([&](Machine& m) {
    end = runSuiteProgram(m, Program::VitalLog, runVitalLog);
    return end.status;
  });
  return end;
}

void expectStoppedAtStartUp(HeadlessMachine& hm, const Files& before) {
  RunResult result;
  const ProgramEnd end = runSecondLogEditor(hm, result);
  EXPECT_EQ(result.end, RunResult::End::Returned);
  EXPECT_EQ(end.status, 2);
  EXPECT_EQ(end.message, kInUse);
  EXPECT_EQ(hm.text(10, 25, static_cast<int>(kInUse.size())), kInUse);
  EXPECT_EQ(hm.keyboard.pending(), 3u) << "the second copy read keys";
  EXPECT_TRUE(Files(hm) == before) << "the second copy changed a file";
}

TEST(OneEditor, ASecondLogEditorStopsAtStartUpAndChangesNothing) {
  HeadlessMachine hm;
  twoMembers(hm);
  auto first = std::make_unique<Suite>(startUp(hm.machine(), Program::VitalLog));
  expectStoppedAtStartUp(hm, Files(hm));

  // Once the first copy has ended, the log is free again.
  first.reset();
  RunResult result;
  const ProgramEnd end = runSecondLogEditor(hm, result);
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(result.program, "vorn");
  EXPECT_EQ(hm.readFile("kov.db2").substr(513 + 2 * 29, 2), "5 ");
}

TEST(OneEditor, ReadersAndOtherMembersAreNotHeldUp) {
  HeadlessMachine hm;
  twoMembers(hm);
  const Suite first = startUp(hm.machine(), Program::VitalLog);

  // The entry selection, the analysis and the estimate only read the record.
  test::writeHandoffFile(hm, test::handoffFor("p", 1, 1, "Smith, Anna"));
  EXPECT_EQ(test::runVitalLogProgram(hm).end, RunResult::End::KeysExhausted);
  EXPECT_EQ(hm.text(2, 7, 16), "Select the entry");
  hm.keyboard.press(keys::Enter);
  EXPECT_EQ(test::runVitalLogProgram(hm).program, "vor6ovl");
  const RunResult analysis = hm.run(
      [](Machine& m) { return runSuiteProgram(m, Program::Analysis, analysis::runAnalysisProgram).status; });
  EXPECT_EQ(analysis.end, RunResult::End::KeysExhausted);
  EXPECT_EQ(hm.row(10).find("In use"), std::string::npos);
  test::writeHandoffFile(hm, test::handoffFor("e", 1, 0, "Smith, Anna"));
  const RunResult estimate = hm.run(
      [](Machine& m) { return runSuiteProgram(m, Program::Estimate, estimate::runEstimateProgram).status; });
  EXPECT_EQ(estimate.end, RunResult::End::KeysExhausted);

  // Another member's log can be edited and saved meanwhile.
  test::writeHandoffFile(hm, test::handoffFor("l", 2, 1, "Jones, Bo"));
  RunResult result;
  EXPECT_EQ(runSecondLogEditor(hm, result).status, 0);
  EXPECT_EQ(result.program, "vorn");
  EXPECT_EQ(hm.readFile("kov.db2").substr(774 + 513 + 3 * 29, 2), "5 ");
  EXPECT_EQ(hm.readFile("kov.db2").substr(0, 774), first.record.bytes());
}

// The first copy is another process: the lock is the operating system's,
// not this program's.
TEST(OneEditor, TheLockHoldsBetweenTwoProcesses) {
  HeadlessMachine hm;
  twoMembers(hm);
  int locked[2];
  int release[2];
  ASSERT_EQ(::pipe(locked), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(locked[0]);
    ::close(release[1]);
    char answer = 'y';
    try {
      const Suite editing = startUp(hm.machine(), Program::VitalLog);
      if (::write(locked[1], &answer, 1) != 1) ::_exit(1);
      char done;
      while (::read(release[0], &done, 1) > 0) {
      }
    } catch (...) {
      answer = 'n';
      if (::write(locked[1], &answer, 1) != 1) ::_exit(1);
    }
    ::_exit(0);  // without the parent's clean-up of the folder
  }
  ::close(locked[1]);
  ::close(release[0]);
  char answer = 0;
  ASSERT_EQ(::read(locked[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');

  expectStoppedAtStartUp(hm, Files(hm));

  ::close(release[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(locked[0]);
  RunResult result;
  EXPECT_EQ(runSecondLogEditor(hm, result).status, 0);
  EXPECT_EQ(result.program, "vorn");
}

// The menu program writes a member's details back whole: not while the log
// editor of another copy holds the record, whose next save would undo them.
TEST(OneEditor, TheMenuChangesNoDetailsOfAMemberWhoseLogIsBeingEdited) {
  HeadlessMachine hm;
  twoMembers(hm);
  auto first = std::make_unique<Suite>(startUp(hm.machine(), Program::VitalLog));
  const Files before(hm);
  // Members, change member 1: its last name becomes "Xmith", F2 stores.
  const auto changeLastName = [&] {
    hm.keyboard.type("m");
    test::pressKeys(hm, {keys::F3, keys::Tab});
    hm.keyboard.type("X");
    hm.keyboard.press(keys::F2);
  };
  changeLastName();
  EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
  EXPECT_NE(
      test::noticeRow(hm).find("Not stored - this member's log is being edited in another copy of the suite"),
      std::string::npos)
      << test::noticeRow(hm);
  EXPECT_TRUE(Files(hm) == before);
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);

  // The other member is free; and member 1 once the editor has ended.
  first.reset();
  changeLastName();
  EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
  EXPECT_EQ(hm.readFile("kov.db2").substr(2, 5), "Xmith");
  EXPECT_EQ(hm.readFile("kov.db2").substr(42), before.db2.substr(42));
}

TEST(OneEditor, TheMenuDoesNotStartTheLogOfAMemberWhoseLogIsBeingEdited) {
  HeadlessMachine hm;
  twoMembers(hm);
  auto first = std::make_unique<Suite>(startUp(hm.machine(), Program::VitalLog));
  const Files before(hm);
  hm.keyboard.type("v");
  EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
  EXPECT_NE(test::noticeRow(hm).find("This member's log is being edited in another copy of the suite"),
            std::string::npos)
      << test::noticeRow(hm);
  EXPECT_TRUE(Files(hm) == before);

  // The precise analysis only reads the log: it starts.
  hm.keyboard.type("p");
  const RunResult analysis = test::runMenuOn(hm);
  EXPECT_EQ(analysis.program, "vitallog");
  EXPECT_EQ(parseHandoff(hm.readFile("kov.ovl")).modeLetter, "p");

  first.reset();
  hm.keyboard.type("v");
  EXPECT_EQ(test::runMenuOn(hm).program, "vitallog");
}

// Runs `action` just before the program reads key number `at` (from 0).
class KeyboardWithInterlude : public Keyboard {
 public:
  KeyboardWithInterlude(Keyboard& keys, std::size_t at, std::function<void()> action)
      : keys_(keys), at_(at), action_(std::move(action)) {}
  std::string poll() override { return keys_.poll(); }
  bool waitForKey(double seconds) override { return keys_.waitForKey(seconds); }
  std::string readKey() override {
    if (read_++ == at_) action_();
    return keys_.readKey();
  }

 private:
  Keyboard& keys_;
  std::size_t at_;
  std::function<void()> action_;
  std::size_t read_ = 0;
};

TEST(OneEditor, AMemberAddedWhileAnotherCopyAddsOneGetsTheNextNumber) {
  HeadlessMachine hm;
  twoMembers(hm);
  hm.keyboard.type("m");
  hm.keyboard.press(keys::F2);
  test::typeNewMember(hm, {'c', "Carter", "Cy", 'm', 6, 0});
  const std::size_t storingKey = hm.keyboard.pending() - 1;  // the F2 that stores the form
  const MemberRecord other = test::makeRecord({'w', "Other", "Copy"});
  KeyboardWithInterlude keyboard(hm.keyboard, storingKey,
                                 [&] { MemberFile(hm.file("kov.db2"), "kov.db2").append(other); });
  Machine machine{hm.screen, keyboard, hm.clock, hm.speaker, hm.printer, hm.launcher, hm.disk};
  EXPECT_EQ(hm.run([&](Machine&) { return runMenu(machine).status; }).end, RunResult::End::KeysExhausted);

  const std::string file = hm.readFile("kov.db2");
  ASSERT_EQ(file.size(), 4 * MemberRecord::kSize);
  EXPECT_EQ(file.substr(2 * 774, 774), other.bytes());
  EXPECT_EQ(file.substr(3 * 774 + 2, 6), "Carter");
  EXPECT_NE(test::noticeRow(hm).find("Member 4 added: Carter, Cy"), std::string::npos) << test::noticeRow(hm);
  EXPECT_NE(hm.snapshot().find("Other"), std::string::npos) << hm.snapshot();
}

}  // namespace
}  // namespace kov
