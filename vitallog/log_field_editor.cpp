#include "vitallog/log_field_editor.h"

#include <optional>
#include <string_view>

#include "core/field_editor.h"
#include "core/screen_kit.h"
#include "platform/keys.h"

namespace kov {
namespace {

// The extended keys that end a field whatever the cursor's place.
std::optional<std::string_view> endingExtendedKey(int scanCode) {
  switch (scanCode) {
    case keys::kF1:
      return key_name::kF1;
    case keys::kF2:
      return key_name::kF2;
    case keys::kShiftTab:
      return key_name::kTabLeft;
    case keys::kUp:
      return key_name::kUp;
    case keys::kDown:
      return key_name::kDown;
    case keys::kHome:
      return key_name::kHome;
    case keys::kCtrlHome:
      return key_name::kCtrlHome;
    case keys::kEnd:
      return key_name::kEnd;
    case keys::kCtrlEnd:
      return key_name::kCtrlEnd;
    default:
      return std::nullopt;
  }
}

std::optional<std::string_view> endingCharacter(int code) {
  switch (code) {
    case keys::kTab:
      return key_name::kTab;
    case keys::kEnter:
      return key_name::kEnter;
    case keys::kCtrlS:
      return key_name::kCtrlS;
    case keys::kEsc:
      return key_name::kEsc;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string editLogField(Suite& suite, LogState& state, int width) {
  FieldCursor field(suite.screen(), width, slots(suite, 9, 19));
  suite.keyName = key_name::kNone;
  const auto end = [&](std::string_view name) {
    suite.keyName = name;
    field.hideCursor();
    return field.text();
  };
  for (;;) {
    const std::string key = readKey(suite);
    const unsigned char code = keys::code(key);
    if (keys::isExtended(key)) {
      if (const auto name = endingExtendedKey(code)) return end(*name);
      if (code == keys::kLeft) {
        if (field.onFirstCell()) return end(key_name::kLeft);
        field.moveLeft();
      } else if (code == keys::kRight) {
        if (field.onLastCell()) return end(key_name::kRight);
        field.moveRight();
      } else if (code == keys::kDelete) {
        field.deleteAtCursor();
        state.logChanged = true;
      }
    } else if ((code >= '0' && code <= '9') || code == ' ') {
      state.logChanged = true;
      if (field.type(static_cast<char>(code))) return end(key_name::kRight);
    } else if (code == keys::kBackspace) {
      state.logChanged = true;
      field.backspace();
    } else if (const auto name = endingCharacter(code)) {
      return end(*name);
    }
    field.showCursor();
  }
}

}  // namespace kov
