#include "platform/terminal/terminal_session.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/screen.h"
#include "platform/terminal/terminfo_text.h"

namespace kov::terminal {
namespace {

std::string cursorShape(int shape) {
  return withParameters(terminfoString("Ss"), shape);
}

// putp writes through stdio, apart from ncurses' own buffer: flush at once
// so it keeps its place among what ncurses sends.
void send(const std::string& sequence) {
  if (sequence.empty()) return;
  putp(sequence.c_str());
  std::fflush(stdout);
}

// Whether TERM names a terminal whose cursor can be put anywhere; true for
// an unknown one, which newterm then refuses in its own words.
bool canPlaceTheCursor() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return true;
  TERMINAL* probe = cur_term;
  const bool placeable = !terminfoString("cup").empty() && tigetflag("hc") <= 0;
  del_curterm(probe);
  return placeable;
}

}  // namespace

std::optional<std::string> missingTerminal(const std::string& programName) {
  if (::isatty(STDIN_FILENO) != 0 && ::isatty(STDOUT_FILENO) != 0) return std::nullopt;
  return programName + ": needs a terminal (standard input and output must be a terminal)";
}

TerminalSession::TerminalSession(const std::string& programName) {
  if (const auto missing = missingTerminal(programName)) throw NotATerminal(*missing);
  if (::tcgetattr(STDIN_FILENO, &shellModes_) != 0) {
    throw NotATerminal(programName + ": needs a terminal (cannot read its settings)");
  }
  guard_ = std::make_unique<ExitGuard>(shellModes_);

  // Only the character type: numbers must keep their decimal point.
  std::setlocale(LC_CTYPE, "");

  // Before anything is sent: a terminal without cursor addressing (dumb,
  // a printing terminal) would get the screen written as one long line.
  const char* term = std::getenv("TERM");
  const std::string refused = programName + ": cannot use this terminal (TERM=" + (term ? term : "") + ")";
  if (!canPlaceTheCursor()) {
    guard_.reset();
    throw std::runtime_error(refused + ": it cannot place the cursor");
  }
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    guard_.reset();
    throw std::runtime_error(refused);
  }
  raw();  // Ctrl+C, Ctrl+S, Ctrl+Z and Ctrl+Q are keys of the suite
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  // Draw everything asked for, even with keys waiting: a screen must be
  // complete whenever the program waits.
  typeahead(-1);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
  // NO_COLOR (set and not empty) asks every program for no colours at all.
  const char* noColour = std::getenv("NO_COLOR");
  colourRefused_ = noColour != nullptr && *noColour != '\0';
  depth_ = colourRefused_ ? ColourDepth::None : depthFor(has_colors(), tigetnum("colors"));

  resetCursorShape_ = terminfoString("Se");
  if (resetCursorShape_.empty()) resetCursorShape_ = cursorShape(0);
  guard_->setExitSequence(exitSequence());

  if (LINES < Screen::kRows || COLS < Screen::kCols) {
    // xterm and friends can resize their window; the others ignore this.
    std::printf("\033[8;%d;%dt", Screen::kRows, Screen::kCols);
    std::fflush(stdout);
  }
}

TerminalSession::~TerminalSession() {
  restore();
  if (screen_ != nullptr) delscreen(screen_);
}

std::string TerminalSession::startSequence() const {
  // The PC's cursor is a blinking underline. Written with the frame, not
  // through putp: without padding marks, as the frame's own sequences.
  return withoutPadding(cursorShape(3));
}

std::string TerminalSession::exitSequence() const {
  return withoutPadding(terminfoString("sgr0") + terminfoString("cnorm") + resetCursorShape_ +
                        terminfoString("rmkx") + terminfoString("rmcup"));
}

void TerminalSession::restore() {
  if (restored_ || screen_ == nullptr) return;
  restored_ = true;
  // The screen is drawn apart from ncurses, which knows nothing of the
  // attributes and the cursor that drawing left.
  send(terminfoString("sgr0") + terminfoString("cnorm") + resetCursorShape_);
  endwin();
  guard_.reset();
}

void TerminalSession::handOver() {
  // The next program starts on plain attributes, as ncurses there believes.
  send(terminfoString("sgr0"));
  def_prog_mode();
  reset_shell_mode();
  std::fflush(stdout);
}

void TerminalSession::takeBack() {
  reset_prog_mode();
}

}  // namespace kov::terminal
