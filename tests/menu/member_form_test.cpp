// Adding and changing members: what lands in kov.db2, byte for byte.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

std::string blanks(std::size_t n) {
  return std::string(n, ' ');
}

// A record whose bytes outside the menu's fields are all set, so that any
// byte the menu should not touch shows when it changes.
MemberRecord fullRecord(const test::Member& member, char fill) {
  // Byte 0 is the type, 2 to 21 the last name, 22 to 36 the first name, 37 the sex and 38 to 41
  // the height. These stay as makeRecord set them; byte 1, between two fields, takes the fill.
  std::string bytes = test::makeRecord(member).bytes();
  bytes[1] = fill;
  // The log area gets a pattern that repeats after seven bytes: with fill 'a', byte 42 is 'a',
  // byte 48 is 'g' and byte 49 is 'a' again. A log area moved by one byte therefore differs, and
  // so do records with different fills.
  for (std::size_t k = 42; k < MemberRecord::kSize; ++k) bytes[k] = static_cast<char>(fill + k % 7);
  return MemberRecord::fromBytes(bytes);
}

// With members on disk the menu starts on its main menu instead of the first-run form, so the
// tests using this press m to reach the list.
void folderWithMembers(HeadlessMachine& hm, const std::vector<MemberRecord>& records) {
  test::writeMembers(hm, records);
  test::writeSettingsFile(hm, "1", "1");
}

TEST(MemberForm, FirstRunMakesBothFilesAndOpensTheFormForTheFirstMember) {
  HeadlessMachine hm;
  // No key is queued, so the run ends at the first wait for one, and the checks below read the
  // screen as it stood then.
  EXPECT_EQ(test::runMenuOn(hm).end, RunResult::End::KeysExhausted);
  DisplaySettings expected;
  expected.fields = {"1", "2", "3", "1", "1"};
  EXPECT_EQ(hm.readFile("kov.cnf"), formatDisplaySettings(expected));
  EXPECT_TRUE(std::filesystem::exists(hm.file("kov.db2")));
  // Opening the form stores nothing: the file is there but holds no record yet.
  EXPECT_EQ(std::filesystem::file_size(hm.file("kov.db2")), 0u);
  EXPECT_NE(hm.row(1).find("Members"), std::string::npos);
  EXPECT_NE(hm.row(6).find(" New member "), std::string::npos);
  EXPECT_NE(hm.row(10).find("Last name"), std::string::npos);
  EXPECT_TRUE(hm.screen.cursorShown());
  EXPECT_EQ(hm.screen.row(), 8);  // on the type box
  EXPECT_EQ(hm.screen.col(), 30);
}

// The folder is empty, so the first-run form is already open on its type box, where typeNewMember
// has to start. The file is compared at fixed offsets, so moving a field in the record breaks this
// test.
TEST(MemberForm, ANewMemberIsOneRecordOfBlanksBesideItsFields) {
  HeadlessMachine hm;
  // é is byte 130 of the code page, as the keyboard delivers it.
  test::typeNewMember(hm, {'w', "O'Brien", "Se\x82n", 'm', 5, 11});
  test::runMenuOn(hm);

  const std::string file = hm.readFile("kov.db2");
  ASSERT_EQ(file.size(), MemberRecord::kSize);
  EXPECT_EQ(file[0], 'w');
  EXPECT_EQ(file[1], ' ');
  EXPECT_EQ(file.substr(2, 20), "O'Brien" + blanks(13));
  // The escape \x82 ends before the n, which is no hex digit, so the name takes 4 bytes and 11
  // blanks fill up the 15.
  EXPECT_EQ(file.substr(22, 15), "Se\x82n" + blanks(11));
  EXPECT_EQ(file[37], 'm');
  // Feet and inches are 16-bit numbers, low byte first: 5 and 11 give 05 00 0b 00. The length 4
  // must be passed, because a string built from the literal alone would end at its first zero
  // byte.
  EXPECT_EQ(file.substr(38, 4), std::string("\x05\x00\x0b\x00", 4));
  EXPECT_EQ(file.substr(42), blanks(MemberRecord::kSize - 42));  // the log area: nine empty entries

  // Listed, and chosen for the programs.
  EXPECT_NE(hm.row(5).find("1  Walker  O'Brien"), std::string::npos);
  EXPECT_NE(hm.row(5).find("5'11\""), std::string::npos);
  EXPECT_NE(hm.row(1).find("Walker: O'Brien, Seén"), std::string::npos);
  EXPECT_NE(test::noticeRow(hm).find("Member 1 added: O'Brien, Seén"), std::string::npos);
}

TEST(MemberForm, ANewMemberGoesAfterTheLastRecord) {
  HeadlessMachine hm;
  const std::vector<MemberRecord> before = {fullRecord({'r', "Able", "Ann"}, 'a'),
                                            fullRecord({'c', "Baker", "Bob", 'm'}, 'b')};
  folderWithMembers(hm, before);
  hm.keyboard.type("m");
  // F2 in the list opens a blank form, while the F2 that ends typeNewMember stores it.
  hm.keyboard.press(keys::F2);
  test::typeNewMember(hm, {'r', "Carter", "Cy", 'm', 6, 0});
  test::runMenuOn(hm);

  const std::string file = hm.readFile("kov.db2");
  ASSERT_EQ(file.size(), 3 * MemberRecord::kSize);
  // The old records are compared whole, byte 1 and log areas included, so adding a member must
  // leave them untouched.
  EXPECT_EQ(file.substr(0, 2 * MemberRecord::kSize), before[0].bytes() + before[1].bytes());
  EXPECT_EQ(MemberRecord::fromBytes(file.substr(2 * MemberRecord::kSize)),
            test::makeRecord({'r', "Carter", "Cy", 'm', 6, 0}));
  EXPECT_NE(test::noticeRow(hm).find("Member 3 added: Carter, Cy"), std::string::npos);
}

TEST(MemberForm, AMemberAddedWithF2IsChosenAndTheScreenSaysSo) {
  const struct {
    const char* last;
    const char* first;
    const char* said;
  } cases[] = {
      {"Carter", "Cy", "Member 3 added: Carter, Cy - now chosen"},
      // As long as the form takes them.
      {"Montgomery-Fitzgera", "Bartholomew-Ale",
       "Member 3 added: Montgomery-Fitzgera, Bartholomew-Ale - now chosen"},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    folderWithMembers(hm,
                      {fullRecord({'r', "Able", "Ann"}, 'a'), fullRecord({'c', "Baker", "Bob", 'm'}, 'b')});
    hm.keyboard.type("m");
    hm.keyboard.press(keys::Down);
    hm.keyboard.press(keys::Enter);  // Baker is the chosen member
    hm.keyboard.type("m");
    hm.keyboard.press(keys::F2);
    test::typeNewMember(hm, {'r', c.last, c.first, 'm', 6, 0});
    test::runMenuOn(hm);
    const std::string notice = test::noticeRow(hm);
    EXPECT_NE(notice.find(c.said), std::string::npos) << notice;
    EXPECT_LE(notice.find_last_not_of(' ') + 2, 80u) << notice;  // a blank at the end still
    // The title line and the list's mark agree: the new member is the chosen one.
    EXPECT_NE(hm.row(1).find(c.last), std::string::npos) << hm.snapshot();
    EXPECT_EQ(hm.row(1).find("Baker"), std::string::npos) << hm.snapshot();
  }
}

// The record changed is the middle one of three, so a write at a wrong offset would show in a
// neighbour.
TEST(MemberForm, ChangingAMemberRewritesOnlyItsDetails) {
  HeadlessMachine hm;
  const std::vector<MemberRecord> before = {fullRecord({'r', "Able", "Ann"}, 'a'),
                                            fullRecord({'w', "Smith", "Anna", 'f', 5, 6}, 'b'),
                                            fullRecord({'c', "Baker", "Bob", 'm'}, 'c')};
  folderWithMembers(hm, before);
  hm.keyboard.type("m");
  hm.keyboard.press(keys::Down);
  hm.keyboard.press(keys::F3);
  hm.keyboard.type("c");  // type
  hm.keyboard.press(keys::Tab);
  // Typing straight after Tab replaces the whole old text, so nothing of the longer or shorter old
  // name is left behind.
  hm.keyboard.type("Jones-Li");  // over "Smith"
  hm.keyboard.press(keys::Tab);
  // Delete as the first key in a box takes away one character and keeps the rest, unlike typing.
  hm.keyboard.press(keys::Delete);  // first name "nna"
  hm.keyboard.press(keys::Tab);
  hm.keyboard.press(keys::Tab);  // sex stays
  hm.keyboard.type("6");
  hm.keyboard.press(keys::Tab);
  hm.keyboard.type("1");           // inches "1 " after "6 "
  hm.keyboard.press(keys::Enter);  // Enter on the last box stores
  test::runMenuOn(hm);

  // Starting from the old bytes means that whatever is not replaced below must come back as it
  // was: byte 1, the sex at byte 37 and the log area from byte 42.
  std::string expected = before[1].bytes();
  expected[0] = 'c';
  expected.replace(2, 20, "Jones-Li" + blanks(12));
  expected.replace(22, 15, "nna" + blanks(12));
  expected.replace(38, 4, std::string("\x06\x00\x01\x00", 4));
  const std::string file = hm.readFile("kov.db2");
  ASSERT_EQ(file.size(), 3 * MemberRecord::kSize);
  EXPECT_EQ(file.substr(0, MemberRecord::kSize), before[0].bytes());
  EXPECT_EQ(file.substr(MemberRecord::kSize, MemberRecord::kSize), expected);
  EXPECT_EQ(file.substr(2 * MemberRecord::kSize), before[2].bytes());
  EXPECT_NE(test::noticeRow(hm).find("Member 2 changed: Jones-Li, nna"), std::string::npos);
}

TEST(MemberForm, ChangingTheChosenMemberRenamesTheTitleLine) {
  HeadlessMachine hm;
  folderWithMembers(hm, {test::makeRecord({'r', "Smith", "Anna"})});
  // The hand-off makes member 1 the chosen one under the old name, which row 1 must no longer show
  // after the change.
  test::writeHandoffFile(hm, test::menuHandoffFor("l", 1, "Smith, Anna", "1"));
  hm.keyboard.type("m");
  hm.keyboard.press(keys::F3);
  hm.keyboard.press(keys::Tab);
  hm.keyboard.type("Brown");
  hm.keyboard.press(keys::F2);
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(1).find("Runner: Brown, Anna"), std::string::npos);
}

// F2 reports one missing box at a time, the upper one first: with nothing typed the message is
// about the type, though the name, sex and height are missing too. An empty first name is
// accepted, since the "no sex" case gets as far as the sex.
TEST(MemberForm, AFormThatIsNotCompleteIsNotStored) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    const char* message;
    int row, col;  // the box the cursor goes back to
  } cases[] = {
      {"nothing typed", {keys::F2}, "Member type: r Runner, w Walker or c Cycler", 8, 30},
      {"no last name", {"r", keys::F2}, "Last name: type the member's last name", 10, 30},
      {"only blanks for a last name",
       {"r", keys::Tab, "   ", keys::F2},
       "Last name: type the member's last name",
       10,
       30},
      {"no sex", {"r", keys::Tab, "Li", keys::F2}, "Sex: m male or f female", 14, 30},
      {"no height",
       {"r", keys::Tab, "Li", keys::Tab, keys::Tab, "f", keys::F2},
       "Height: 3 to 8 feet",
       16,
       30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine hm;
    test::pressKeys(hm, c.keys);
    test::runMenuOn(hm);
    EXPECT_NE(test::noticeRow(hm).find(c.message), std::string::npos) << test::noticeRow(hm);
    // A single beep shows that the keys before F2 were all taken. Three blanks can be typed as a
    // last name and are refused when the form is to be stored.
    EXPECT_EQ(hm.speaker.beeps.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(hm.file("kov.db2")), 0u);
    EXPECT_EQ(hm.screen.row(), c.row);
    EXPECT_EQ(hm.screen.col(), c.col);
  }
}

TEST(MemberForm, EscLeavesTheFormWithoutStoring) {
  HeadlessMachine hm;
  hm.keyboard.type("r");
  hm.keyboard.press(keys::Tab);
  hm.keyboard.type("Smith");
  // A type and a last name are already typed here, so Esc has input to throw away.
  hm.keyboard.press(keys::Esc);
  test::runMenuOn(hm);
  EXPECT_EQ(std::filesystem::file_size(hm.file("kov.db2")), 0u);
  EXPECT_NE(hm.row(5).find("No members yet - F2 adds the first one"), std::string::npos);
  EXPECT_NE(hm.row(1).find("No member chosen"), std::string::npos);
}

}  // namespace
}  // namespace kov
