#pragma once
// What the painter needs of a terminal's terminfo entry, read once.
#include <string>

namespace kov::terminal {

struct TerminalStrings {
  std::string cup;    // move the cursor to a row and column
  std::string cuf;    // move it right by n columns
  std::string sgr0;   // plain attributes
  std::string clear;  // clear the screen (the cursor goes home)
  std::string civis;  // hide the cursor
  std::string cnorm;  // show it
  std::string setaf;  // foreground colour n
  std::string setab;  // background colour n
  std::string bold;
  std::string blink;
  std::string reverse;
  std::string underline;
  bool autoMargins = false;    // am: writing the last column wraps
  bool newlineGlitch = false;  // xenl: ... only when the next character comes
};

// The strings of the terminal that terminfo is set up for (setupterm or
// newterm), without padding marks.
TerminalStrings terminalStrings();

}  // namespace kov::terminal
