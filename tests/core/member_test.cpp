// Member records: names and labels the programs derive, and the file itself.
#include "core/member.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/errors.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

using test::makeRecord;
using test::Member;

TEST(DisplayName, FollowsTheLengthRulesOfEachProgram) {
  const struct {
    std::string last, first;
    std::string log, analysis;
  } cases[] = {
      // n = 18 takes the whole first-name field.
      {"Smith", "Anna", "Smith, Anna           ", "Smith, Anna            "},
      // A 20-letter last name leaves three characters in the log, one elsewhere.
      {"Abcdefghijklmnopqrst", "Johannes", "Abcdefghijklmnopqrst, Joh", "Abcdefghijklmnopqrst, J"},
      // An all-blank last name.
      {"", "Anna", ", Anna           ", ", Anna                 "},
  };
  for (const auto& c : cases) {
    const MemberRecord record = makeRecord({'r', c.last, c.first});
    EXPECT_EQ(displayName(record, Program::VitalLog), c.log) << c.last;
    EXPECT_EQ(displayName(record, Program::Analysis), c.analysis) << c.last;
    EXPECT_EQ(displayName(record, Program::Estimate), c.analysis) << c.last;
  }
  EXPECT_EQ(memberEntryName(displayName(makeRecord({'r', "Smith", "Anna"}), Program::VitalLog)),
            "Smith, Anna" + std::string(14, ' '));
}

TEST(DisplayName, OnlyTrailingBlanksLeaveTheLastName) {
  MemberRecord record = makeRecord({'r', "Smith", "Anna"});
  std::string bytes = record.bytes();
  bytes[2 + 5] = '\0';  // a zero byte after "Smith"
  record = MemberRecord::fromBytes(bytes);
  EXPECT_EQ(displayName(record, Program::VitalLog).substr(0, 8), std::string("Smith\0, ", 8));
}

TEST(Labels, DependOnTheLetterAndTheProgram) {
  const struct {
    char letter;
    const char* label;
    const char* shortLabel;
    const char* titleLog;
    const char* titleAnalysis;
  } cases[] = {
      {'r', "Runner: ", "Runner", "Runner: ", "Runner: "},
      {'w', "Walker: ", "Walker", "Walker: ", "Walker: "},
      {'c', "Cycler: ", "Cycler", "Cycler: ", "Cycler: "},
      {'x', "Cycler: ", "Cycler", "", "Cycler: "},
      {' ', "Cycler: ", "Cycler", "", "Cycler: "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(memberLabel(c.letter), c.label);
    EXPECT_EQ(shortMemberLabel(c.letter), c.shortLabel);
    EXPECT_EQ(titleLineLabel(c.letter, Program::VitalLog), c.titleLog);
    EXPECT_EQ(titleLineLabel(c.letter, Program::Estimate), c.titleLog);
    EXPECT_EQ(titleLineLabel(c.letter, Program::Analysis), c.titleAnalysis);
  }
}

TEST(MemberRecord, FieldsStandAtTheirOffsets) {
  const MemberRecord record = makeRecord({'w', "Doe", "Jane", 'm', 6, 11});
  const std::string bytes = record.bytes();
  ASSERT_EQ(bytes.size(), 774u);
  EXPECT_EQ(bytes[0], 'w');
  EXPECT_EQ(bytes.substr(2, 20), "Doe" + std::string(17, ' '));
  EXPECT_EQ(bytes.substr(22, 15), "Jane" + std::string(11, ' '));
  EXPECT_EQ(bytes[37], 'm');
  EXPECT_EQ(bytes.substr(38, 4), std::string("\x06\x00\x0b\x00", 4));
  EXPECT_EQ(bytes.substr(513), std::string(261, ' '));
  EXPECT_EQ(record.heightFeet(), 6);
  EXPECT_EQ(record.heightInches(), 11);
}

class MemberFileTest : public ::testing::Test {
 protected:
  headless::HeadlessMachine hm;
  MemberFile file{hm.file("kov.db2"), "kov.db2"};
};

TEST_F(MemberFileTest, WritesOnlyItsOwnRecord) {
  std::vector<MemberRecord> records;
  for (int k = 0; k < 3; ++k) {
    std::string bytes(774, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>((i * 7 + static_cast<std::size_t>(k)) & 0xFF);
    records.push_back(MemberRecord::fromBytes(bytes));
  }
  test::writeMembers(hm, records);
  MemberRecord changed = file.read(2);
  EXPECT_EQ(changed, records[1]);
  changed.setLogArea(std::string(261, '9'));
  file.write(2, changed);
  const std::string all = hm.readFile("kov.db2");
  ASSERT_EQ(all.size(), 3 * 774u);
  EXPECT_EQ(all.substr(0, 774), records[0].bytes());
  EXPECT_EQ(all.substr(774, 774), changed.bytes());
  EXPECT_EQ(all.substr(2 * 774), records[2].bytes());
}

TEST_F(MemberFileTest, AWriteCutShortIsReadFromTheWholeCopyBesideTheFile) {
  const MemberRecord before = makeRecord({'r', "Old", "Log"});
  MemberRecord after = before;
  after.setLogArea(std::string(MemberRecord::kLogAreaSize, '9'));
  // What a kill between the pages of the write in place leaves: half of the
  // new record on the disk, the whole of it beside the file.
  std::string torn = before.bytes().substr(0, 600) + after.bytes().substr(600);
  test::writeMembers(hm, {makeRecord({}), MemberRecord::fromBytes(torn)});
  test::writeRecordCopy(hm, file, 2, before, after);
  EXPECT_EQ(file.read(2), after);
  EXPECT_EQ(file.readAll().substr(774), after.bytes());
  EXPECT_EQ(file.read(1), makeRecord({}));
  // A copy that did not reach its full size is no record and is passed over.
  hm.writeFile(file.pendingRecordPath(1).filename().string(), "half");
  EXPECT_EQ(file.read(1), makeRecord({}));

  // The next save of the record finishes the story and leaves nothing beside.
  file.write(2, after);
  EXPECT_EQ(hm.readFile("kov.db2").substr(774), after.bytes());
  EXPECT_FALSE(std::filesystem::exists(file.pendingRecordPath(2)));
}

TEST_F(MemberFileTest, ReadFailures) {
  const auto failureOf = [&](int n) {
    try {
      file.read(n);
    } catch (const SuiteError& e) {
      return e.failure();
    }
    return Failure::DeviceFault;  // "no failure" for the test
  };
  EXPECT_EQ(failureOf(1), Failure::FileNotFound);
  test::writeMembers(hm, {makeRecord({})});
  EXPECT_EQ(failureOf(0), Failure::BadRecordNumber);
  EXPECT_EQ(failureOf(-3), Failure::BadRecordNumber);
  EXPECT_EQ(failureOf(2), Failure::BadRecordNumber);
  EXPECT_NO_THROW(file.read(1));
}

// A member whose adding was cut short leaves a partial record at the end:
// the whole records before it are used as ever, the tail never.
TEST_F(MemberFileTest, AnUnfinishedLastRecordIsLeftAloneAndTheRestUsed) {
  const std::string damaged = makeRecord({}).bytes() + makeRecord({'w'}).bytes() + std::string(100, 'x');
  hm.writeFile("kov.db2", damaged);
  EXPECT_EQ(file.count(), 2);
  EXPECT_EQ(file.read(2).typeLetter(), 'w');
  EXPECT_EQ(file.readAll(), damaged.substr(0, 2 * 774));
  try {
    file.read(3);
    ADD_FAILURE() << "the tail was read as a record";
  } catch (const SuiteError& e) {
    EXPECT_EQ(e.failure(), Failure::BadRecordNumber);
  }
  file.write(1, makeRecord({'c'}));
  EXPECT_EQ(hm.readFile("kov.db2"), makeRecord({'c'}).bytes() + damaged.substr(774));
  try {
    file.append(makeRecord({'c'}));
    ADD_FAILURE() << "a member was added after the tail";
  } catch (const SuiteError& e) {
    EXPECT_EQ(e.failure(), Failure::BadFileFormat);
    EXPECT_EQ(
        e.fullText(),
        "Bad file format: kov.db2 holds 1648 bytes: 2 whole member records and 100 bytes of one whose adding "
        "was cut short");
  }
  const MemberFileEnd end = file.end();
  EXPECT_EQ(end.wholeRecords, 2);
  EXPECT_EQ(end.tailBytes, 100);
}

TEST_F(MemberFileTest, AppendNumbersRecordsAndRefusesAFileWithATail) {
  EXPECT_EQ(file.append(makeRecord({})), 1);
  EXPECT_EQ(file.append(makeRecord({'w'})), 2);
  EXPECT_EQ(file.count(), 2);
  EXPECT_EQ(file.read(2).typeLetter(), 'w');
  hm.writeFile("kov.db2", std::string(1000, ' '));
  EXPECT_EQ(file.count(), 1);
  EXPECT_THROW(file.append(makeRecord({})), SuiteError);
  EXPECT_EQ(hm.readFile("kov.db2").size(), 1000u);
}

// The limit of 16-bit record numbers is measured on the file when adding.
TEST_F(MemberFileTest, AppendStopsAtTheLastRecordNumber) {
  hm.writeFile("kov.db2", "");
  std::filesystem::resize_file(hm.file("kov.db2"), 32767ULL * 774);  // sparse: no disk used
  try {
    file.append(makeRecord({}));
    ADD_FAILURE() << "record 32768 was added";
  } catch (const SuiteError& e) {
    EXPECT_EQ(e.failure(), Failure::Overflow);
    EXPECT_EQ(e.subject(), "kov.db2 is full: it holds 32767 members");
  }
  EXPECT_EQ(std::filesystem::file_size(hm.file("kov.db2")), 32767ULL * 774);
}

}  // namespace
}  // namespace kov
