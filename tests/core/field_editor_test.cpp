// The field editors, keys in and text, value and flags out.
#include <gtest/gtest.h>

#include <cstring>

#include "core/field_editor.h"
#include "platform/keys.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

class FieldEditor : public ::testing::Test {
 protected:
  // Shows `text` at row 10, column 20 in 14 on 1 and puts the cursor there.
  void showField(const std::string& text) {
    hm.screen.setColour(14, 1);
    hm.screen.writeAt(10, 20, text);
    hm.screen.locate(10, 20);
    hm.screen.showCursor(true);
  }
  void keys(std::initializer_list<std::string> list) {
    for (const auto& k : list) hm.keyboard.press(k);
  }
  std::string field(int width) const { return hm.text(10, 20, width); }

  HeadlessMachine hm;
  Suite suite = test::startSuite(hm, Program::Estimate, "1");
  char enterFlag = ' ';
  char escFlag = ' ';
};

TEST_F(FieldEditor, TypingIntoTheLastCellEndsTheField) {
  showField("   ");
  hm.keyboard.type("123");
  EXPECT_EQ(editNumberField(suite, 3, enterFlag, escFlag), 123);
  EXPECT_EQ(enterFlag, ' ');
  EXPECT_EQ(escFlag, ' ');
  EXPECT_EQ(hm.keyboard.pending(), 0u);
  EXPECT_FALSE(hm.screen.cursorShown());
}

TEST_F(FieldEditor, EditingKeysOfTheNumberField) {
  const struct {
    const char* what;
    const char* shown;
    std::vector<std::string> keys;
    const char* after;
    int value;
  } cases[] = {
      {"Delete on the first cell", "123", {keys::Delete, keys::Enter}, "23 ", 23},
      {"Backspace on the first cell", "45 ", {keys::Backspace, keys::Enter}, " 5 ", 5},
      {"Backspace after typing", "   ", {"7", "8", keys::Backspace, keys::Enter}, "7  ", 7},
      {"End on the third of five cells", "12345", {keys::Right, keys::Right, keys::End, keys::Enter}, "12   ", 12},
      {"a blank inside the number", "1 2", {keys::Enter}, "1 2", 12},
      {"all blank", "   ", {keys::Enter}, "   ", 0},
      {"letters are ignored", "   ", {"a", "Z", "5", keys::Enter}, "5  ", 5},
      {"unnamed extended keys are swallowed", "9  ", {keys::F3, keys::PageUp, keys::Up, keys::Enter}, "9  ", 9},
      {"Right then Left", "   ", {keys::Right, keys::Left, "4", keys::Enter}, "4  ", 4},
  };
  for (const auto& c : cases) {
    showField(c.shown);
    for (const auto& k : c.keys) hm.keyboard.press(k);
    enterFlag = ' ';
    const int width = static_cast<int>(std::strlen(c.shown));
    EXPECT_EQ(editNumberField(suite, width, enterFlag, escFlag), c.value) << c.what;
    EXPECT_EQ(field(width), c.after) << c.what;
    EXPECT_EQ(enterFlag, 'y') << c.what;
  }
}

TEST_F(FieldEditor, LeftOnTheFirstCellBeepsRightOnTheLastEnds) {
  showField("12");
  keys({keys::Left, keys::Right, keys::Right});
  EXPECT_EQ(editNumberField(suite, 2, enterFlag, escFlag), 12);
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  EXPECT_EQ(enterFlag, ' ');
  EXPECT_EQ(hm.keyboard.pending(), 0u);
}

TEST_F(FieldEditor, TextFieldTakesLettersAndBlanksOnly) {
  showField("    ");
  hm.keyboard.type("a1 B");
  keys({keys::Esc});
  EXPECT_EQ(editTextField(suite, 5, enterFlag, escFlag), "a B  ");
  EXPECT_EQ(escFlag, 'y');
  EXPECT_EQ(enterFlag, ' ');
}

TEST_F(FieldEditor, TabEndsWithoutAFlag) {
  showField("ab");
  keys({keys::Tab});
  EXPECT_EQ(editTextField(suite, 2, enterFlag, escFlag), "ab");
  EXPECT_EQ(enterFlag, ' ');
  EXPECT_EQ(escFlag, ' ');
}

TEST_F(FieldEditor, OnlyChangedCellsTakeTheEchoColour) {
  showField("123");
  keys({"9", keys::Enter});
  editNumberField(suite, 3, enterFlag, escFlag);
  // Number field echo in the estimate: slot 9 on slot 22 (bright white on black).
  EXPECT_EQ(hm.screen.attrAt(10, 20), 0x0F);
  EXPECT_EQ(hm.screen.attrAt(10, 21), 0x1E);
  EXPECT_EQ(hm.screen.attrAt(10, 22), 0x1E);
}

TEST_F(FieldEditor, KeyNameVariantReportsEnterEscOrNothing) {
  const struct {
    std::vector<std::string> keys;
    std::string_view keyName;
    int value;
  } cases[] = {
      {{"1", keys::Enter}, key_name::kEnter, 1},
      {{keys::Esc}, key_name::kEsc, 0},
      {{"1", "2"}, key_name::kNone, 12},
      {{keys::Tab}, key_name::kNone, 0},
      {{keys::Right, keys::Right}, key_name::kNone, 0},
  };
  for (const auto& c : cases) {
    showField("  ");
    suite.keyName = "junk     ";
    for (const auto& k : c.keys) hm.keyboard.press(k);
    EXPECT_EQ(editNumberFieldWithKeyName(suite, 2), c.value);
    EXPECT_EQ(suite.keyName, c.keyName);
    // Outside the log program this editor echoes in 7 on 0.
    if (c.value != 0) {
      EXPECT_EQ(hm.screen.attrAt(10, 20), 0x07);
    }
  }
}

}  // namespace
}  // namespace kov
