// The field editors, keys in and text, value and the ending key out.
#include "core/field_editor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/keys.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

// Each test queues its keys before it calls an editor, so the queued keys must include one that
// ends the field. The machine is declared before the suite because members are built in that order
// and startSuite works on the machine.
class FieldEditor : public ::testing::Test {
 protected:
  // Shows `text` at row 10, column 20 in 14 on 1 and puts the cursor there.
  void showField(const std::string& text) {
    // The colour is set before the write so that each shown cell starts as 14 on 1, which is
    // attribute 1 * 16 + 14 = 0x1E. The cursor marks where the field starts, since the editors are
    // given a width but no position.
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
};

TEST_F(FieldEditor, TypingIntoTheLastCellEndsTheField) {
  showField("   ");
  hm.keyboard.type("123");
  const EditedNumber edited = editNumberField(suite, 3);
  EXPECT_EQ(edited.value, 123);
  EXPECT_EQ(edited.end, FieldEnd::Filled);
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
      {"End on the third of five cells",
       "12345",
       {keys::Right, keys::Right, keys::End, keys::Enter},
       "12   ",
       12},
      {"a blank inside the number", "1 2", {keys::Enter}, "1 2", 12},
      {"all blank", "   ", {keys::Enter}, "   ", 0},
      {"letters are ignored", "   ", {"a", "Z", "5", keys::Enter}, "5  ", 5},
      {"unnamed extended keys are swallowed",
       "9  ",
       {keys::F3, keys::PageUp, keys::Up, keys::Enter},
       "9  ",
       9},
      {"Right then Left", "   ", {keys::Right, keys::Left, "4", keys::Enter}, "4  ", 4},
  };
  for (const auto& c : cases) {
    showField(c.shown);
    for (const auto& k : c.keys) hm.keyboard.press(k);
    const int width = static_cast<int>(std::strlen(c.shown));
    const EditedNumber edited = editNumberField(suite, width);
    EXPECT_EQ(edited.value, c.value) << c.what;
    EXPECT_EQ(field(width), c.after) << c.what;
    EXPECT_EQ(edited.end, FieldEnd::Enter) << c.what;
  }
}

TEST_F(FieldEditor, LeftOnTheFirstCellBeepsRightOnTheLastEnds) {
  showField("12");
  // Left beeps once and stays put, the first Right moves to the second cell, and the second Right
  // leaves the field.
  keys({keys::Left, keys::Right, keys::Right});
  const EditedNumber edited = editNumberField(suite, 2);
  EXPECT_EQ(edited.value, 12);
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  EXPECT_EQ(edited.end, FieldEnd::RightOnLastCell);
  EXPECT_EQ(hm.keyboard.pending(), 0u);
}

TEST_F(FieldEditor, TextFieldTakesLettersAndBlanksOnly) {
  showField("    ");
  // The 1 is dropped without using up a cell, so a, the blank and B land side by side. The
  // returned text keeps its case and is padded to the width of five.
  hm.keyboard.type("a1 B");
  keys({keys::Esc});
  const EditedText edited = editTextField(suite, 5);
  EXPECT_EQ(edited.text, "a B  ");
  EXPECT_EQ(edited.end, FieldEnd::Esc);
}

TEST_F(FieldEditor, TabEndsWithoutEnterOrEsc) {
  showField("ab");
  keys({keys::Tab});
  const EditedText edited = editTextField(suite, 2);
  EXPECT_EQ(edited.text, "ab");
  EXPECT_EQ(edited.end, FieldEnd::Tab);
}

TEST_F(FieldEditor, OnlyChangedCellsTakeTheEchoColour) {
  showField("123");
  keys({"9", keys::Enter});
  editNumberField(suite, 3);
  // Number field echo in the estimate: slot 9 on slot 22 (bright white on black).
  EXPECT_EQ(hm.screen.attrAt(10, 20), 0x0F);
  EXPECT_EQ(hm.screen.attrAt(10, 21), 0x1E);
  EXPECT_EQ(hm.screen.attrAt(10, 22), 0x1E);
}

TEST_F(FieldEditor, DialogBoxReportsHowItEnded) {
  // Only the cases with digits give a value; Esc, Tab and the two Rights leave a blank field,
  // which reads as 0.
  const struct {
    std::vector<std::string> keys;
    FieldEnd end;
    int value;
  } cases[] = {
      {{"1", keys::Enter}, FieldEnd::Enter, 1},
      {{keys::Esc}, FieldEnd::Esc, 0},
      {{"1", "2"}, FieldEnd::Filled, 12},
      {{keys::Tab}, FieldEnd::Tab, 0},
      {{keys::Right, keys::Right}, FieldEnd::RightOnLastCell, 0},
  };
  for (const auto& c : cases) {
    showField("  ");
    for (const auto& k : c.keys) hm.keyboard.press(k);
    const EditedNumber edited = editDialogNumberField(suite, 2);
    EXPECT_EQ(edited.value, c.value);
    EXPECT_EQ(edited.end, c.end);
    // Outside the log program this editor echoes in 7 on 0.
    if (c.value != 0) {
      // A value of 0 here means that no digit was typed, so the first cell has no echo to check.
      EXPECT_EQ(hm.screen.attrAt(10, 20), 0x07);
    }
  }
}

}  // namespace
}  // namespace kov
