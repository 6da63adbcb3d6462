#pragma once
// A terminal emulator (libvterm) fed the bytes a program sends, to read back
// what a person would see: each cell's character, colours and attributes,
// the cursor, and whether the screen ever scrolled.
#include <memory>
#include <string_view>

struct VTerm;

namespace kov::test {

struct ShownCell {
  char32_t ch = U' ';
  bool defaultColours = true;  // neither colour was ever set
  int foreground = -1;         // palette numbers, when set
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
};

class EmulatedTerminal {
 public:
  EmulatedTerminal(int lines, int columns);
  ~EmulatedTerminal();
  EmulatedTerminal(const EmulatedTerminal&) = delete;
  EmulatedTerminal& operator=(const EmulatedTerminal&) = delete;

  void feed(std::string_view bytes);
  // The window changed size, as a resize leaves it.
  void resize(int lines, int columns);

  // y and x count from 0.
  ShownCell cell(int y, int x) const;
  int cursorY() const;
  int cursorX() const;
  bool cursorVisible() const { return cursorVisible_; }
  // Lines that went off the top: every one is a scroll.
  int linesScrolledOff() const { return scrolledOff_; }

 private:
  struct Free {
    void operator()(VTerm* vt) const;
  };
  std::unique_ptr<VTerm, Free> vt_;
  bool cursorVisible_ = true;
  int scrolledOff_ = 0;
};

}  // namespace kov::test
