#pragma once
// Puts the suite's 80 x 25 screen on the terminal: centred when the terminal
// is larger, a request to enlarge it when smaller. Only cells that changed
// since the last time are drawn.
#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"
#include "platform/terminal/colour_map.h"
#include "platform/terminal/presenter.h"

namespace kov::terminal {

// What the terminal shows while it is too small for the suite.
std::string tooSmallMessage(int columns, int lines);

class ScreenPainter : public Presenter {
 public:
  // `glyphs`: whether the code page's own characters can be drawn (a UTF-8
  // locale); otherwise ASCII stand-ins.
  ScreenPainter(const Screen& screen, bool glyphs, ColourDepth depth);

  void present() override;
  // The terminal changed size: lay out anew and draw at once.
  void resized();
  // Forget what the terminal shows, e.g. after another program had it.
  void invalidate();
  bool tooSmall() const { return tooSmall_; }

 private:
  struct Style {
    std::uint32_t attributes = 0;  // ncurses attr_t
    short pair = 0;
    bool blank = false;
  };
  void layout();
  void drawCells();
  void drawTooSmall();
  void placeCursor();

  static constexpr std::size_t kCells = Screen::kRows * Screen::kCols;
  const Screen& screen_;
  std::array<wchar_t, 256> glyphs_{};
  std::array<Style, 256> styles_{};  // by attribute byte
  std::array<Cell, kCells> shown_{};
  std::uint64_t shownVersion_ = 0;
  bool valid_ = false;  // shown_ is what the terminal has
  int top_ = 0;
  int left_ = 0;
  bool tooSmall_ = false;
  int cursorVisibility_ = -1;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
};

}  // namespace kov::terminal
