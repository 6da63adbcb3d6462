// One editor per record.
#include <gtest/gtest.h>

#include <optional>

#include "core/record_lock.h"
#include "platform/errors.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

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
  EXPECT_NO_THROW(RecordLock::acquire(path, "kov.db2", 2));  // another member's record is free
  EXPECT_NO_THROW(MemberFile(path, "kov.db2").read(1));      // readers are never held up
  first.reset();
  EXPECT_NO_THROW(RecordLock::acquire(path, "kov.db2", 1));
}

}  // namespace
}  // namespace kov
