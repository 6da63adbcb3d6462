#include "core/field_editor.h"

#include "platform/keys.h"

namespace kov {
namespace {

enum class Variant { Text, Number, NumberWithKeyName };

bool accepts(Variant variant, unsigned char ch) {
  if (ch == ' ') return true;
  if (variant == Variant::Text) return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
  return ch >= '0' && ch <= '9';
}

ColourPair echoColours(const Suite& suite, Variant variant) {
  switch (variant) {
    case Variant::Text: return slotsOr3(suite, 1, 21);
    case Variant::Number: return slotsOr3(suite, 9, 22);
    case Variant::NumberWithKeyName:
      return suite.program == Program::VitalLog ? slotsOr3(suite, 6, 22) : ColourPair{7, 0};
  }
  return {};
}

struct Edited {
  std::string text;
  FieldEnd end;
};

Edited editField(Suite& suite, Variant variant, int width) {
  FieldCursor field(suite.screen(), width, echoColours(suite, variant));
  suite.keyName = key_name::kNone;
  for (;;) {
    const std::string key = readKey(suite);
    const unsigned char code = keys::code(key);
    if (keys::isExtended(key)) {
      if (code == keys::kLeft) {
        if (field.onFirstCell()) beep(suite);
        else field.moveLeft();
      } else if (code == keys::kRight) {
        if (field.onLastCell()) {
          field.hideCursor();
          return {field.text(), FieldEnd::RightOnLastCell};
        }
        field.moveRight();
      } else if (code == keys::kDelete) {
        field.deleteAtCursor();
      } else if (code == keys::kEnd) {
        field.blankToEnd();
      }
    } else if (accepts(variant, code)) {
      if (field.type(static_cast<char>(code))) {
        field.hideCursor();
        return {field.text(), FieldEnd::Filled};
      }
    } else if (code == keys::kTab) {
      field.hideCursor();
      return {field.text(), FieldEnd::Tab};
    } else if (code == keys::kEnter || code == keys::kEsc) {
      field.hideCursor();
      const bool enter = code == keys::kEnter;
      if (variant == Variant::NumberWithKeyName) suite.keyName = enter ? key_name::kEnter : key_name::kEsc;
      return {field.text(), enter ? FieldEnd::Enter : FieldEnd::Esc};
    } else if (code == keys::kBackspace) {
      field.backspace();
    }
    field.showCursor();
  }
}

void setFlags(FieldEnd end, char& enterFlag, char& escFlag) {
  if (end == FieldEnd::Enter) enterFlag = 'y';
  if (end == FieldEnd::Esc) escFlag = 'y';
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

bool FieldCursor::type(char ch) {
  text_[static_cast<std::size_t>(p_)] = ch;
  screen_.setColour(echo_.fg, echo_.bg);
  screen_.locate(row_, col_ + p_);
  screen_.writeByte(static_cast<std::uint8_t>(ch));
  ++p_;
  return p_ >= width_;
}

void FieldCursor::backspace() {
  if (p_ > 0) --p_;
  text_[static_cast<std::size_t>(p_)] = ' ';
  screen_.setColour(echo_.fg, echo_.bg);
  screen_.locate(row_, col_ + p_);
  screen_.writeByte(' ');
}

void FieldCursor::deleteAtCursor() {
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
  screen_.locate(row_, col_ + std::min(p_, width_ - 1));
  screen_.showCursor(false);
}

std::int16_t fieldValue(const std::string& text) {
  int value = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    if (value > 32767) return 32767;
  }
  return static_cast<std::int16_t>(value);
}

std::string editTextField(Suite& suite, int width, char& enterFlag, char& escFlag) {
  const Edited edited = editField(suite, Variant::Text, width);
  setFlags(edited.end, enterFlag, escFlag);
  return edited.text;
}

std::int16_t editNumberField(Suite& suite, int width, char& enterFlag, char& escFlag) {
  const Edited edited = editField(suite, Variant::Number, width);
  setFlags(edited.end, enterFlag, escFlag);
  return fieldValue(edited.text);
}

std::int16_t editNumberFieldWithKeyName(Suite& suite, int width) {
  return fieldValue(editField(suite, Variant::NumberWithKeyName, width).text);
}

}  // namespace kov
