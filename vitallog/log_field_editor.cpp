/*
 * Edits one field key by key until a key belongs to the form and not to the field. LogFieldKeys
 * sorts each key: it either changes the field's cells and returns nothing, or returns the LogKey
 * that ends the edit. editLogField repeats this and hands back the cells with that key. The text
 * goes back whatever the ending key is, Esc included; storing it is the caller's part.
 */
#include "vitallog/log_field_editor.h"

#include <optional>

#include "core/field_editor.h"
#include "core/screen_kit.h"
#include "platform/keys.h"
#include "vitallog/log_colours.h"

namespace kov {
namespace {

// The extended keys that end a field whatever the cursor's place.
std::optional<LogKey> endingExtendedKey(int scanCode) {
  switch (scanCode) {
    case keys::kF1:
      return LogKey::F1;
    case keys::kF2:
      return LogKey::F2;
    case keys::kShiftTab:
      return LogKey::TabLeft;
    case keys::kUp:
      return LogKey::Up;
    case keys::kDown:
      return LogKey::Down;
    case keys::kHome:
      return LogKey::Home;
    case keys::kCtrlHome:
      return LogKey::CtrlHome;
    case keys::kEnd:
      return LogKey::End;
    case keys::kCtrlEnd:
      return LogKey::CtrlEnd;
    default:
      return std::nullopt;
  }
}

std::optional<LogKey> endingCharacter(int code) {
  switch (code) {
    case keys::kTab:
      return LogKey::Tab;
    case keys::kEnter:
      return LogKey::Enter;
    case keys::kCtrlS:
      return LogKey::CtrlS;
    case keys::kEsc:
      return LogKey::Esc;
    default:
      return std::nullopt;
  }
}

// One key on the field: the key that ends it, or nothing while it goes on.
class LogFieldKeys {
 public:
  LogFieldKeys(Suite& suite, LogState& state, int width)
      : field_(suite.screen(), width, colourOf(suite, kLogColours.field)), state_(state) {}

  std::optional<LogKey> take(const std::string& key) {
    const unsigned char code = keys::code(key);
    // An extended key's code is a scan code, so it must be sorted out before the tests below read
    // the code as a character.
    if (keys::isExtended(key)) return extendedKey(code);
    if ((code >= '0' && code <= '9') || code == ' ') {
      // The flag goes up for the keystroke itself, even when the same digit is typed over the old
      // one.
      state_.logChanged = true;
      // A true result means the last cell was filled: the third digit in a field of width 3 ends
      // it as Right, and the form moves on.
      if (field_.type(static_cast<char>(code))) return LogKey::Right;
      return std::nullopt;
    }
    if (code == keys::kBackspace) {
      state_.logChanged = true;
      field_.backspace();
      return std::nullopt;
    }
    // Characters with no meaning here give nothing, so they are ignored and leave logChanged
    // alone.
    return endingCharacter(code);
  }

  FieldCursor& field() { return field_; }

 private:
  std::optional<LogKey> extendedKey(unsigned char code) {
    if (const auto ending = endingExtendedKey(code)) return ending;
    switch (code) {
      case keys::kLeft:
        // Left moves inside the field until the first cell and only then leaves it; Right does the
        // same at the last cell.
        if (field_.onFirstCell()) return LogKey::Left;
        field_.moveLeft();
        break;
      case keys::kRight:
        if (field_.onLastCell()) return LogKey::Right;
        field_.moveRight();
        break;
      case keys::kDelete:
        field_.deleteAtCursor();
        state_.logChanged = true;
        break;
      default:
        break;
    }
    return std::nullopt;
  }

  FieldCursor field_;
  LogState& state_;
};

}  // namespace

EditedLogField editLogField(Suite& suite, LogState& state, int width) {
  LogFieldKeys editor(suite, state, width);
  for (;;) {
    if (const std::optional<LogKey> end = editor.take(readKey(suite))) {
      editor.field().hideCursor();
      return {editor.field().text(), *end};
    }
    // Reached only when the key did not end the field, so the cursor shows at its new place before
    // the next key is read.
    editor.field().showCursor();
  }
}

}  // namespace kov
