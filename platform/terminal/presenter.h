#pragma once
#include <chrono>
#include <thread>

namespace kov::terminal {

// Shows the suite's screen on the terminal. Every device that blocks calls
// it first, so what the program drew is visible while it waits.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void present() = 0;
  // Sleeps until `deadline`; the terminal's presenter keeps the screen
  // right meanwhile (a resize is redrawn at once).
  virtual void sleepUntil(std::chrono::steady_clock::time_point deadline) {
    std::this_thread::sleep_until(deadline);
  }
};

}  // namespace kov::terminal
