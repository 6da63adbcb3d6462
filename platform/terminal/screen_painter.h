#pragma once
// Puts the suite's 80 x 25 screen on the terminal: centred when the terminal
// is larger, a request to enlarge it when smaller. Only cells that changed
// since the last time are sent, and the attributes stay set between
// updates: typing a character sends the character and little else.
//
// ncurses reads the keys and sets the terminal's modes; the cells are
// written here with the terminal's own (terminfo) sequences, since ncurses
// resets the attributes after every update.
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
  // Each glyph is drawn in the locale's character set when that has it,
  // else as a look-alike.
  ScreenPainter(const Screen& screen, ColourDepth depth);

  void present() override;
  // The terminal changed size: lay out anew and draw at once.
  void resized();
  // Forget what the terminal shows, e.g. after another program had it.
  void invalidate();
  bool tooSmall() const { return tooSmall_; }

 private:
  struct Style {
    std::string full;  // from any state: reset, then attributes and colours
    int flags = 0;     // bold, blink, reverse, underline
    int foreground = -1;
    int background = -1;
    bool blank = false;
  };
  static constexpr int kUnknown = -1;  // attribute byte: state not known

  void layout();
  void drawTooSmall(std::string& out);
  void moveTo(std::string& out, int y, int x);
  void setStyle(std::string& out, std::uint8_t attribute);
  void placeCursor(std::string& out);
  void send(const std::string& out);

  static constexpr std::size_t kCells = std::size_t{Screen::kRows} * Screen::kCols;
  const Screen& screen_;
  std::array<std::string, 256> glyphs_;
  std::array<Style, 256> styles_{};  // by attribute byte
  std::array<std::string, 16> setForeground_;
  std::array<std::string, 8> setBackground_;
  std::string cup_, cuf_, sgr0_, clear_, civis_, cnorm_;
  bool clearedIsPlain_;
  bool skipLastCell_ = false;  // the terminal scrolls when its last cell is written

  std::array<Cell, kCells> shown_{};
  std::uint64_t shownVersion_ = 0;
  bool valid_ = false;  // shown_ is what the terminal has
  int top_ = 0;
  int left_ = 0;
  int lines_ = 0;
  int columns_ = 0;
  bool tooSmall_ = false;
  int current_ = kUnknown;  // attribute byte the terminal draws in
  int cursorY_ = -1;        // where the terminal's cursor is; -1 unknown
  int cursorX_ = -1;
  int cursorVisibility_ = -1;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
};

}  // namespace kov::terminal
