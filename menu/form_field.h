#pragma once
// Editing one entry box of a menu form in place: the box shows its text,
// the member overtypes it, every typed key is checked by the field's rule,
// and a refusal is told on the notice row with a beep.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "menu/key_table.h"
#include "menu/member_checks.h"
#include "menu/menu_state.h"
#include "platform/keys.h"

namespace kov {

// How the member left the box.
enum class FieldExit { Next, Enter, Previous, Save, Cancel };

struct FieldEdit {
  std::string text;  // the box's text as it now stands
  FieldExit exit;
};

// The keys that leave a box: Tab and Down give Next, Enter gives Enter,
// Shift+Tab and Up Previous, F2 Save, Esc Cancel. Each form names them in
// its own words on its key help, so it gives the rows with those words.
struct FieldExitHelp {
  std::string_view cancel;  // Esc
  std::string_view move;    // Tab (for Shift+Tab, Up and Down too)
  std::string_view save;    // F2
  std::string_view enter;   // Enter
  std::size_t cancelColumn = 0, moveColumn = 0, saveColumn = 0, enterColumn = 0;
};
constexpr std::array<KeyRow<FieldExit>, 7> fieldExitKeys(const FieldExitHelp& help) {
  return {{{plainKey(keys::kEsc), FieldExit::Cancel, help.cancel, help.cancelColumn},
           {plainKey(keys::kTab), FieldExit::Next, help.move, help.moveColumn},
           {extendedKey(keys::kShiftTab), FieldExit::Previous, ""},
           {extendedKey(keys::kUp), FieldExit::Previous, ""},
           {extendedKey(keys::kDown), FieldExit::Next, ""},
           {extendedKey(keys::kF2), FieldExit::Save, help.save, help.saveColumn},
           {plainKey(keys::kEnter), FieldExit::Enter, help.enter, help.enterColumn}}};
}

// Edits the box until one of `exits` leaves it.
FieldEdit editFormField(MenuState& state, int row, int col, const FieldShape& shape,
                        std::span<const KeyRow<FieldExit>> exits);

// Shows `text` in the box at (row, col).
void drawFormField(MenuState& state, int row, int col, int width, const std::string& text);

}  // namespace kov
