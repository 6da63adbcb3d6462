#include "menu/form_field.h"

#include <optional>

#include "core/field_editor.h"
#include "menu/menu_screen.h"
#include "platform/keys.h"

namespace kov {

void drawFormField(MenuState& state, int row, int col, int width, const std::string& text) {
  setColour(state.suite, menuColours(state.suite).bar);
  state.suite.screen().writeBytesAt(row, col, fitted(text, static_cast<std::size_t>(width)));
}

namespace {

// End: behind the last character, or on the last cell of a full box.
void moveToEnd(FieldCursor& field) {
  const std::size_t last = field.text().find_last_not_of(' ');
  const int target = last == std::string::npos ? 0 : std::min(static_cast<int>(last) + 1, field.width() - 1);
  while (field.position() > target) field.moveLeft();
  while (field.position() < target) field.moveRight();
}

// The moves within the box.
void onExtendedKey(MenuState& state, FieldCursor& field, unsigned char code) {
  switch (code) {
    case keys::kLeft:
      if (!field.onFirstCell()) field.moveLeft();
      break;
    case keys::kRight:
      if (field.position() < field.width() - 1) field.moveRight();
      break;
    case keys::kHome:
      while (!field.onFirstCell()) field.moveLeft();
      break;
    case keys::kEnd:
      moveToEnd(field);
      break;
    case keys::kDelete:
      if (field.position() < field.width()) field.deleteAtCursor();
      clearNotice(state);
      break;
    default:
      break;
  }
}

// A printable character goes in when the field's rule takes it; a refusal
// is told on the notice row.
void typeCharacter(MenuState& state, FieldCursor& field, const FieldShape& shape, unsigned char code) {
  if (code < 0x20 || code == 0x7F) return;
  // A one-cell box is overtyped where it stands.
  if (field.width() == 1 && !field.onFirstCell()) field.moveLeft();
  const TypedKey typed = checkTypedKey(shape, field.text(), field.position(), code);
  if (!typed.taken) {
    showRefusal(state, typed.refusal);
    return;
  }
  clearNotice(state);
  field.type(typed.ch);
  if (field.width() == 1) field.moveLeft();
}

// Backspace blanks; the rest is typed.
void onCharacter(MenuState& state, FieldCursor& field, const FieldShape& shape, unsigned char code) {
  if (code == keys::kBackspace) {
    field.backspace();
    clearNotice(state);
    return;
  }
  typeCharacter(state, field, shape, code);
}

}  // namespace

FieldEdit editFormField(MenuState& state, int row, int col, const FieldShape& shape,
                        std::span<const KeyRow<FieldExit>> exits) {
  Suite& suite = state.suite;
  suite.screen().locate(row, col);
  FieldCursor field(suite.screen(), shape.width, menuColours(suite).bar);
  for (;;) {
    field.showCursor();
    const std::string key = readKey(suite);
    if (const auto exit = actionOf(exits, key)) {
      field.hideCursor();
      return FieldEdit{field.text(), *exit};
    }
    if (keys::isExtended(key))
      onExtendedKey(state, field, keys::code(key));
    else
      onCharacter(state, field, shape, keys::code(key));
  }
}

}  // namespace kov
