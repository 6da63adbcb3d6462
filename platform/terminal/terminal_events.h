#pragma once
// Where the terminal front end sleeps: in one ppoll on the terminal's input
// and on a self-pipe that the resize signal (SIGWINCH) writes to, with no
// timer unless a wait has a deadline. A resize is redrawn as soon as it
// comes, whether the program waits for a key, for time or for a tone.
#include <chrono>
#include <optional>

#include "platform/terminal/presenter.h"
#include "platform/terminal/screen_painter.h"

namespace kov::terminal {

class TerminalEvents : public Presenter {
 public:
  using Deadline = std::optional<std::chrono::steady_clock::time_point>;
  enum class Woke { Input, Deadline, Closed };

  // Takes over the resize signal from ncurses until destroyed.
  explicit TerminalEvents(ScreenPainter& painter);
  ~TerminalEvents() override;
  TerminalEvents(const TerminalEvents&) = delete;
  TerminalEvents& operator=(const TerminalEvents&) = delete;

  void present() override { painter_.present(); }
  void sleepUntil(std::chrono::steady_clock::time_point deadline) override;

  // Sleeps until input is waiting, the terminal has hung up, or the
  // deadline has passed (no deadline: as long as it takes).
  Woke waitForInput(Deadline deadline);

  ScreenPainter& painter() { return painter_; }

 private:
  // One ppoll; true when `watchInput` and the input is readable or gone.
  // Handles a resize that woke it.
  std::optional<Woke> sleepOnce(Deadline deadline, bool watchInput);
  void takeResize();

  ScreenPainter& painter_;
  int pipe_[2] = {-1, -1};
};

}  // namespace kov::terminal
