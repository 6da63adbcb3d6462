#include "menu/form_field.h"

#include "core/field_editor.h"
#include "menu/menu_screen.h"
#include "platform/keys.h"

namespace kov {

void drawFormField(MenuState& state, int row, int col, int width, const std::string& text) {
  setColour(state.suite, menuColours(state.suite).bar);
  state.suite.screen().writeBytesAt(row, col, fitted(text, static_cast<std::size_t>(width)));
}

FieldEdit editFormField(MenuState& state, int row, int col, const FieldSpec& shape) {
  Suite& suite = state.suite;
  suite.screen().locate(row, col);
  FieldCursor field(suite.screen(), shape.width, menuColours(suite).bar);
  const auto leave = [&field](FieldExit exit) {
    field.hideCursor();
    return FieldEdit{field.text(), exit};
  };
  for (;;) {
    field.showCursor();
    const std::string key = readKey(suite);
    const unsigned char code = keys::code(key);
    if (keys::isExtended(key)) {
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
        case keys::kEnd: {
          // Behind the last character, or on the last cell of a full box.
          const std::size_t last = field.text().find_last_not_of(' ');
          const int target =
              last == std::string::npos ? 0 : std::min(static_cast<int>(last) + 1, field.width() - 1);
          while (field.position() > target) field.moveLeft();
          while (field.position() < target) field.moveRight();
          break;
        }
        case keys::kDelete:
          if (field.position() < field.width()) field.deleteAtCursor();
          clearNotice(state);
          break;
        case keys::kDown:
          return leave(FieldExit::Next);
        case keys::kUp:
        case keys::kShiftTab:
          return leave(FieldExit::Previous);
        case keys::kF2:
          return leave(FieldExit::Save);
        default:
          break;
      }
      continue;
    }
    switch (code) {
      case keys::kTab:
        return leave(FieldExit::Next);
      case keys::kEnter:
        return leave(FieldExit::Enter);
      case keys::kEsc:
        return leave(FieldExit::Cancel);
      case keys::kBackspace:
        field.backspace();
        clearNotice(state);
        continue;
      default:
        break;
    }
    if (code < 0x20 || code == 0x7F) continue;
    // A one-cell box is overtyped where it stands.
    if (field.width() == 1 && !field.onFirstCell()) field.moveLeft();
    const TypedKey typed = checkTypedKey(shape, field.text(), field.position(), code);
    if (!typed.taken) {
      showRefusal(state, typed.refusal);
      continue;
    }
    clearNotice(state);
    field.type(typed.ch);
    if (field.width() == 1) field.moveLeft();
  }
}

}  // namespace kov
