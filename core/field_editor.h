#pragma once
// The in-place field editors: the field already shows its text on the
// screen; the member overtypes it, moves within it and ends it with a key.
#include <cstdint>
#include <string>

#include "core/screen_kit.h"
#include "core/suite.h"

namespace kov {

// The field being edited: its cells on the screen and the cursor within it.
// Shared by every editor of the suite, the log form's included.
class FieldCursor {
 public:
  // Takes the field's text from the `width` cells at the screen's cursor.
  FieldCursor(Screen& screen, int width, ColourPair echo);

  int position() const { return p_; }
  int width() const { return width_; }
  const std::string& text() const { return text_; }
  bool onFirstCell() const { return p_ == 0; }
  bool onLastCell() const { return p_ == width_ - 1; }

  // Writes an accepted character at the cursor and moves on; true when it
  // went into the last cell (the field is then full).
  bool type(char ch);
  // Blanks the character left of the cursor and moves onto it; in the first
  // cell blanks that cell. Nothing shifts.
  void backspace();
  // The characters right of the cursor move one cell left; a blank enters
  // the last cell.
  void deleteAtCursor();
  // Blanks every cell from the cursor to the end of the field.
  void blankToEnd();
  void moveLeft() { --p_; }
  void moveRight() { ++p_; }
  // Shows the underline cursor where editing stands.
  void showCursor();
  void hideCursor();

 private:
  void writeFrom(int from);
  Screen& screen_;
  int row_;
  int col_;
  int width_;
  int p_ = 0;
  std::string text_;
  ColourPair echo_;
};

// How a field of the first three variants ended.
enum class FieldEnd { Tab, Filled, RightOnLastCell, Enter, Esc };

// The number a field's text stands for, read with every blank ignored.
std::int16_t fieldValue(const std::string& text);

// What a field editor hands back: the field's text (or its number) and the
// way it ended.
struct EditedText {
  std::string text;
  FieldEnd end;
};
struct EditedNumber {
  std::int16_t value;
  FieldEnd end;
};

// Letters and blanks.
EditedText editTextField(Suite& suite, int width);
// Digits and blanks.
EditedNumber editNumberField(Suite& suite, int width);
// Digits and blanks in the boxes of the print dialogs, which echo in their
// own colours.
EditedNumber editDialogNumberField(Suite& suite, int width);

}  // namespace kov
