#include "platform/terminal/terminal_strings.h"

#include <curses.h>
#include <term.h>

#include "platform/terminal/terminfo_text.h"

namespace kov::terminal {
namespace {

// A terminfo string ready to be written straight to the terminal.
std::string capability(const char* name) {
  return withoutPadding(terminfoString(name));
}

}  // namespace

TerminalStrings terminalStrings() {
  TerminalStrings strings;
  strings.cup = capability("cup");
  strings.cuf = capability("cuf");
  strings.sgr0 = capability("sgr0");
  strings.clear = capability("clear");
  strings.civis = capability("civis");
  strings.cnorm = capability("cnorm");
  strings.setaf = capability("setaf");
  strings.setab = capability("setab");
  strings.bold = capability("bold");
  strings.blink = capability("blink");
  strings.reverse = capability("rev");
  strings.underline = capability("smul");
  strings.autoMargins = tigetflag("am") > 0;
  strings.newlineGlitch = tigetflag("xenl") > 0;
  return strings;
}

}  // namespace kov::terminal
