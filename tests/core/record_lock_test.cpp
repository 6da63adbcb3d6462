// One editor per record.
#include "core/record_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "core/suite.h"
#include "platform/errors.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

// Both locks are asked for in this one process, so the refusal must hold between two holders in
// the same process as well as between programs.
TEST(RecordLock, ASecondEditorOfTheSameRecordIsRefused) {
  headless::HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({}), test::makeRecord({})});
  const auto path = hm.file("kov.db2");
  std::optional<RecordLock> first = RecordLock::acquire(path, "kov.db2", 1);
  try {
    RecordLock::acquire(path, "kov.db2", 1);
    FAIL();
  } catch (const SuiteError& e) {
    EXPECT_EQ(e.failure(), Failure::InUse);
  }
  // The lock returned here is a temporary and is gone at the end of the statement; the one in
  // `first` is still held.
  EXPECT_NO_THROW(RecordLock::acquire(path, "kov.db2", 2));  // another member's record is free
  EXPECT_NO_THROW(MemberFile(path, "kov.db2").read(1));      // readers are never held up
  // Giving up the object is what frees the record, as the next acquire shows.
  first.reset();
  EXPECT_NO_THROW(RecordLock::acquire(path, "kov.db2", 1));
}

// Only the log editing mode of the log program edits; the lock is taken at
// start-up, before the record is read.
TEST(RecordLock, StartUpLocksForTheLogEditorOnly) {
  headless::HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({}), test::makeRecord({})});
  test::writeHandoffFile(hm, test::handoffFor("l", 1));
  // The suite owns the lock, so `editor` must stay alive for the checks that follow.
  const Suite editor = startUp(hm.machine(), Program::VitalLog);
  ASSERT_TRUE(editor.recordLock);
  EXPECT_THROW(RecordLock::acquire(hm.file("kov.db2"), "kov.db2", 1), SuiteError);
  // The handoff still says "l", so it is the program, not the mode alone, that decides. Both
  // readers start although the editor holds record 1.
  for (const Program reader : {Program::Analysis, Program::Estimate}) {
    EXPECT_FALSE(startUp(hm.machine(), reader).recordLock);
  }
  // The same program in another mode takes no lock, and it too starts beside the editor.
  test::writeHandoffFile(hm, test::handoffFor("p", 1));
  EXPECT_FALSE(startUp(hm.machine(), Program::VitalLog).recordLock);
}

TEST(RecordLock, AFileThatCannotBeWrittenIsNamed) {
  headless::HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({})});
  std::filesystem::permissions(hm.file("kov.db2"), std::filesystem::perms::owner_read);
  // A privileged user may write in spite of the permission bits, and then the failure cannot be
  // brought about.
  if (::access(hm.file("kov.db2").c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind this user";
  try {
    RecordLock::acquire(hm.file("kov.db2"), "kov.db2", 1);
    FAIL();
  } catch (const SuiteError& e) {
    EXPECT_EQ(e.failure(), Failure::DeviceFault);
    EXPECT_EQ(e.fullText(), "Device fault: kov.db2 cannot be written: Permission denied");
  }
}

}  // namespace
}  // namespace kov
