/*
 * Edits a fixed-width field in place on the screen. The field starts with the text already shown
 * at the cursor, so the caller must place the cursor first. editField then reads keys in a loop
 * and passes each to the extended-key or the character handler, which changes the FieldCursor,
 * until one of them returns a FieldEnd. The number editors run the same loop and convert the text
 * only once it has ended.
 */
#include "core/field_editor.h"

#include <optional>

#include "core/suite_colours.h"
#include "platform/keys.h"

namespace kov {
namespace {

enum class Variant { Text, Number, DialogNumber };

// A space passes in number fields too, so digits can be blanked by typing over them; fieldValue
// skips the blanks.
bool accepts(Variant variant, unsigned char ch) {
  if (ch == ' ') return true;
  if (variant == Variant::Text) return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
  return ch >= '0' && ch <= '9';
}

ColourPair echoColours(const Suite& suite, Variant variant) {
  switch (variant) {
    case Variant::Text:
      return colourOf(suite, kSharedColours.textField);
    case Variant::Number:
      return colourOf(suite, kSharedColours.numberField);
    case Variant::DialogNumber:
      return suite.program == Program::VitalLog ? colourOf(suite, kSharedColours.logDialogBox) : kGreyOnBlack;
  }
  return {};
}

// Left, Right, Delete and End; Right out of the last cell ends the field.
std::optional<FieldEnd> onExtendedKey(Suite& suite, FieldCursor& field, unsigned char code) {
  switch (code) {
    case keys::kLeft:
      if (field.onFirstCell())
        beep(suite);
      else
        field.moveLeft();
      break;
    case keys::kRight:
      if (field.onLastCell()) return FieldEnd::RightOnLastCell;
      field.moveRight();
      break;
    case keys::kDelete:
      field.deleteAtCursor();
      break;
    case keys::kEnd:
      field.blankToEnd();
      break;
    default:
      break;
  }
  return std::nullopt;
}

// An accepted character is typed (a full field ends); Tab, Enter and Esc end
// the field, Backspace blanks.
std::optional<FieldEnd> onCharacter(Variant variant, FieldCursor& field, unsigned char code) {
  if (accepts(variant, code)) {
    if (field.type(static_cast<char>(code))) return FieldEnd::Filled;
    return std::nullopt;
  }
  switch (code) {
    case keys::kTab:
      return FieldEnd::Tab;
    case keys::kEnter:
      return FieldEnd::Enter;
    case keys::kEsc:
      return FieldEnd::Esc;
    case keys::kBackspace:
      field.backspace();
      break;
    default:
      break;
  }
  return std::nullopt;
}

EditedText editField(Suite& suite, Variant variant, int width) {
  FieldCursor field(suite.screen(), width, echoColours(suite, variant));
  for (;;) {
    const std::string key = readKey(suite);
    const unsigned char code = keys::code(key);
    const std::optional<FieldEnd> end =
        keys::isExtended(key) ? onExtendedKey(suite, field, code) : onCharacter(variant, field, code);
    if (end) {
      field.hideCursor();
      return {field.text(), *end};
    }
    // Reached only while the field stays open, to put the cursor on the cell the key led to.
    field.showCursor();
  }
}

}  // namespace

FieldCursor::FieldCursor(Screen& screen, int width, ColourPair echo)
    : screen_(screen), row_(screen.row()), col_(screen.col()), width_(width), echo_(echo) {
  text_ = screen.bytesAt(row_, col_, width);
  text_.resize(static_cast<std::size_t>(width), ' ');
}

void FieldCursor::writeFrom(int from) {
  screen_.setColour(echo_.fg, echo_.bg);
  screen_.writeBytesAt(row_, col_ + from, std::string_view(text_).substr(static_cast<std::size_t>(from)));
}

// Returns true once the last cell is filled: with width 3, typing at p_ = 2 leaves p_ = 3, outside
// text_. The caller must stop typing then.
bool FieldCursor::type(char ch) {
  text_[static_cast<std::size_t>(p_)] = ch;
  screen_.setColour(echo_.fg, echo_.bg);
  screen_.locate(row_, col_ + p_);
  screen_.writeByte(static_cast<std::uint8_t>(ch));
  ++p_;
  return p_ >= width_;
}

// Blanks without closing the gap: "123" with the cursor on the 3 becomes "1 3". On the first cell
// it blanks that cell.
void FieldCursor::backspace() {
  if (p_ > 0) --p_;
  text_[static_cast<std::size_t>(p_)] = ' ';
  screen_.setColour(echo_.fg, echo_.bg);
  screen_.locate(row_, col_ + p_);
  screen_.writeByte(' ');
}

void FieldCursor::deleteAtCursor() {
  // The blank added at the end keeps text_ at width_ characters: "1234" with the cursor on the 2
  // becomes "134 ".
  text_.erase(static_cast<std::size_t>(p_), 1);
  text_.push_back(' ');
  writeFrom(p_);
}

void FieldCursor::blankToEnd() {
  for (int k = p_; k < width_; ++k) text_[static_cast<std::size_t>(k)] = ' ';
  writeFrom(p_);
}

void FieldCursor::showCursor() {
  screen_.locate(row_, col_ + p_);
  screen_.showCursor(true);
}

void FieldCursor::hideCursor() {
  // After a filled field p_ equals width_, so the column is held to the last cell.
  screen_.locate(row_, col_ + std::min(p_, width_ - 1));
  screen_.showCursor(false);
}

// Skips everything but digits, so "1 2" gives 12 and a blank field 0. The cap is tested after each
// character, so value cannot overflow int, and "40000" gives 32767.
std::int16_t fieldValue(const std::string& text) {
  int value = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    if (value > 32767) return 32767;
  }
  return static_cast<std::int16_t>(value);
}

EditedText editTextField(Suite& suite, int width) {
  return editField(suite, Variant::Text, width);
}

EditedNumber editNumberField(Suite& suite, int width) {
  const EditedText edited = editField(suite, Variant::Number, width);
  return {fieldValue(edited.text), edited.end};
}

EditedNumber editDialogNumberField(Suite& suite, int width) {
  const EditedText edited = editField(suite, Variant::DialogNumber, width);
  return {fieldValue(edited.text), edited.end};
}

}  // namespace kov
