#include "platform/terminal/screen_painter.h"

#include <curses.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace kov::terminal {

ScreenPainter::ScreenPainter(const Screen& screen, ColourDepth depth, std::string lead)
    : screen_(screen),
      strings_(terminalStrings()),
      writer_(strings_, depth, inLocaleCharset),
      lead_(std::move(lead)) {
  // ncurses has the terminal in its modes and its own output sent; from
  // here on it sends nothing but what reading keys needs. Its window, new
  // and blank, would be drawn (a cleared screen) at the first key read:
  // marked as drawn, it is not, and the first frame clears the screen.
  untouchwin(stdscr);
  layout();
}

void ScreenPainter::layout() {
  writer_.resize(getmaxy(stdscr), getmaxx(stdscr));
}

void ScreenPainter::resized() {
  // ncurses' window has the new size; let it settle its own idea of the
  // screen now rather than at the next read, over ours. It believes the
  // attributes plain, so they must be.
  send(strings_.sgr0);
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  layout();
  present();
}

void ScreenPainter::present() {
  // After restore the terminal is the shell's again; drawing would take it back.
  if (isendwin()) return;
  std::string out = writer_.frame(screen_);
  if (!lead_.empty()) out.insert(0, lead_);
  if (send(out)) {
    lead_.clear();
  } else {
    // Cut short, the frame left the terminal in a state nobody knows: the
    // next one is whole, lead and all.
    writer_.forget();
  }
}

bool ScreenPainter::send(const std::string& out) {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // the terminal is gone; reading keys will say so
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace kov::terminal
