#pragma once
// The bytes that bring the terminal from what it shows to what the suite's
// 80 x 25 screen holds: centred when the terminal is larger, a request to
// enlarge it when smaller. Only cells that changed are sent, and the
// attributes stay set between frames, so typing a character sends the
// character and little else. The cursor takes the short way only from a
// place it is sure of.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/colour_map.h"
#include "platform/terminal/glyph_text.h"
#include "platform/terminal/terminal_strings.h"

namespace kov::terminal {

// Values by byte, each made when first asked for. Kept apart from the
// index, so a writer that meets a few of the 256 touches little memory.
template <typename T>
class ByteCache {
 public:
  ByteCache() { values_.reserve(256); }  // references stay valid
  template <typename Make>
  const T& get(std::uint8_t byte, Make make) {
    std::uint16_t& slot = slots_[byte];
    if (slot == 0) {
      values_.push_back(make());
      slot = static_cast<std::uint16_t>(values_.size());
    }
    return values_[slot - 1U];
  }

 private:
  std::array<std::uint16_t, 256> slots_{};  // 0: not yet made, else index + 1
  std::vector<T> values_;
};

// What the terminal shows while it is too small for the suite.
std::string tooSmallMessage(int columns, int lines);

class FrameWriter {
 public:
  // Each glyph is drawn as `encode` has it, else as a look-alike.
  FrameWriter(const TerminalStrings& strings, ColourDepth depth, const CharsetEncoder& encode);

  // The terminal has this size now; what it showed is forgotten.
  void resize(int lines, int columns);
  // Forget what the terminal shows, e.g. after another program had it.
  void forget();
  bool tooSmall() const { return tooSmall_; }

  // What to send for the screen as it stands; "" when the terminal shows it.
  std::string frame(const Screen& screen);

 private:
  struct Style {
    std::string full;  // from any state: reset, then attributes and colours
    int flags = 0;     // bold, blink, reverse, underline
    int foreground = -1;
    int background = -1;
    bool blank = false;
  };
  struct Place {
    int y = 0;
    int x = 0;
  };
  static constexpr int kUnknown = -1;  // attribute byte: state not known
  static constexpr std::size_t kCells = std::size_t{Screen::kRows} * Screen::kCols;

  Style styleFor(std::uint8_t attribute) const;
  // Each worked out when first drawn: most frames use a handful of the 256.
  const Style& style(std::uint8_t attribute) {
    return styles_.get(attribute, [&] { return styleFor(attribute); });
  }
  const std::string& glyph(std::uint8_t byte) {
    return glyphs_.get(byte, [&] { return glyphText(byte, encode_); });
  }
  bool showsCursorOf(const Screen& screen) const;
  void startAfresh(std::string& out);
  void paintChangedCells(std::string& out, const Screen& screen, bool afresh);
  void paintCell(std::string& out, int row, int col, Cell cell);
  void wroteAt(int y, int x);
  void moveTo(std::string& out, int y, int x);
  void setStyle(std::string& out, std::uint8_t attribute);
  void placeCursor(std::string& out, const Screen& screen);
  void drawTooSmall(std::string& out);

  TerminalStrings strings_;
  ColourDepth depth_;
  CharsetEncoder encode_;
  ByteCache<std::string> glyphs_;
  ByteCache<Style> styles_;  // by attribute byte
  std::array<std::string, 16> setForeground_;
  std::array<std::string, 8> setBackground_;
  bool clearedIsPlain_;
  bool skipLastCell_;  // the terminal scrolls when its last cell is written

  std::array<Cell, kCells> shown_{};
  std::uint64_t shownVersion_ = 0;
  bool valid_ = false;  // shown_ is what the terminal has
  int top_ = 0;
  int left_ = 0;
  int lines_ = Screen::kRows;
  int columns_ = Screen::kCols;
  bool tooSmall_ = false;
  int current_ = kUnknown;     // attribute byte the terminal draws in
  std::optional<Place> at_;    // where the terminal's cursor is, when sure
  int cursorVisibility_ = -1;  // -1 unknown
  int cursorRow_ = 0;
  int cursorCol_ = 0;
};

}  // namespace kov::terminal
