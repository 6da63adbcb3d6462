#pragma once
// Editing one entry box of a menu form in place: the box shows its text,
// the member overtypes it, every typed key is checked by the field's rule,
// and a refusal is told on the notice row with a beep.
#include <string>

#include "menu/member_checks.h"
#include "menu/menu_state.h"

namespace kov {

// How the member left the box.
enum class FieldExit { Next, Enter, Previous, Save, Cancel };

struct FieldEdit {
  std::string text;  // the box's text as it now stands
  FieldExit exit;
};

// Tab and Down give Next, Enter gives Enter, Shift+Tab and Up Previous, F2
// Save, Esc Cancel.
FieldEdit editFormField(MenuState& state, int row, int col, const FieldSpec& shape);

// Shows `text` in the box at (row, col).
void drawFormField(MenuState& state, int row, int col, int width, const std::string& text);

}  // namespace kov
