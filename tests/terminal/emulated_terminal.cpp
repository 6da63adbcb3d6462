#include "tests/terminal/emulated_terminal.h"

#include <vterm.h>

namespace kov::test {
namespace {

bool colourSet(const VTermColor& colour) {
  return VTERM_COLOR_IS_INDEXED(&colour) && !VTERM_COLOR_IS_DEFAULT_FG(&colour) &&
         !VTERM_COLOR_IS_DEFAULT_BG(&colour);
}

}  // namespace

void EmulatedTerminal::Free::operator()(VTerm* vt) const {
  vterm_free(vt);
}

EmulatedTerminal::EmulatedTerminal(int lines, int columns) : vt_(vterm_new(lines, columns)) {
  vterm_set_utf8(vt_.get(), 1);
  VTermScreen* screen = vterm_obtain_screen(vt_.get());
  static const VTermScreenCallbacks kCallbacks = {
      .damage = nullptr,
      .moverect = nullptr,
      .movecursor = nullptr,
      .settermprop =
          [](VTermProp prop, VTermValue* value, void* self) {
            if (prop == VTERM_PROP_CURSORVISIBLE)
              static_cast<EmulatedTerminal*>(self)->cursorVisible_ = value->boolean != 0;
            return 1;
          },
      .bell = nullptr,
      .resize = nullptr,
      .sb_pushline =
          [](int, const VTermScreenCell*, void* self) {
            ++static_cast<EmulatedTerminal*>(self)->scrolledOff_;
            return 1;
          },
      .sb_popline = nullptr,
  };
  vterm_screen_set_callbacks(screen, &kCallbacks, this);
  vterm_screen_reset(screen, 1);
}

EmulatedTerminal::~EmulatedTerminal() = default;

void EmulatedTerminal::feed(std::string_view bytes) {
  vterm_input_write(vt_.get(), bytes.data(), bytes.size());
}

void EmulatedTerminal::resize(int lines, int columns) {
  // A smaller window drops lines off its top: no scroll of the program's.
  const int before = scrolledOff_;
  vterm_set_size(vt_.get(), lines, columns);
  scrolledOff_ = before;
}

ShownCell EmulatedTerminal::cell(int y, int x) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(vterm_obtain_screen(vt_.get()), VTermPos{y, x}, &raw);
  ShownCell shown;
  if (raw.chars[0] != 0) shown.ch = raw.chars[0];
  shown.defaultColours = VTERM_COLOR_IS_DEFAULT_FG(&raw.fg) && VTERM_COLOR_IS_DEFAULT_BG(&raw.bg);
  if (colourSet(raw.fg)) shown.foreground = raw.fg.indexed.idx;
  if (colourSet(raw.bg)) shown.background = raw.bg.indexed.idx;
  shown.bold = raw.attrs.bold != 0;
  shown.blink = raw.attrs.blink != 0;
  shown.reverse = raw.attrs.reverse != 0;
  shown.underline = raw.attrs.underline != 0;
  return shown;
}

int EmulatedTerminal::cursorY() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
  return pos.row;
}

int EmulatedTerminal::cursorX() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
  return pos.col;
}

}  // namespace kov::test
