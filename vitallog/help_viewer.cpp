#include "vitallog/help_viewer.h"

#include <algorithm>
#include <string>

#include "core/list_cursor.h"
#include "core/screen_kit.h"
#include "platform/keys.h"
#include "vitallog/log_colours.h"

namespace kov {
namespace {

constexpr int kFrameWidth = 44;
constexpr int kMostRows = 14;

void drawHelpBox(Suite& suite, int n, int b) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setColour(suite, kLogColours.tab);
  screen.writeAt(1, 1, "  F1-Help     ");
  setColour(suite, kLogColours.bar);
  writeKeyHelp(screen, std::string(39, ' ') + "Esc" + std::string(38, ' '));
  drawShadow(screen, 2, 1, kFrameWidth, b);

  setColour(suite, kLogColours.dropDown);
  std::string rule;
  for (int k = 0; k < kFrameWidth - 2; ++k) rule += "═";
  screen.writeAt(2, 1, "╔" + rule + "╗");
  screen.writeAt(b + 1, 1, "╚" + rule + "╝");
  if (n > b) screen.writeAt(b + 1, 17, "[ ↑↓ Scroll ]");
  for (int row = 3; row <= b; ++row) screen.writeAt(row, 1, "║" + std::string(kFrameWidth - 2, ' ') + "║");
}

}  // namespace

void showHelp(Suite& suite, std::span<const std::string_view> text) {
  const int n = static_cast<int>(text.size());
  // The window's bottom b is fixed; lines t to t + b - 3 show. The cursor
  // points at the first line shown (from 0), so Up and Down scroll, from
  // line 1 until the window's bottom reaches line n. Keys are told by their
  // last byte here.
  const int b = std::min(n, kMostRows);
  ListCursor first(static_cast<std::size_t>(n - b + 1), 1, ListEnds::Stop, 0, ListKeys::UpDownOnly);
  Screen& screen = suite.screen();
  const SavedCells under = screen.saveAll();
  drawHelpBox(suite, n, b);
  for (;;) {
    setColour(suite, kLogColours.dropDown);
    const int t = static_cast<int>(first.pointed()) + 1;
    for (int line = t; line <= t + b - 3; ++line) {
      screen.writeAt(3 + line - t, 3, text[static_cast<std::size_t>(line - 1)]);
    }
    const unsigned char code = keys::code(readKey(suite));
    if (first.move(code) == ListMove::NotAListKey && code == keys::kEsc) break;
  }
  screen.restore(under);
}

}  // namespace kov
