#pragma once

namespace kov::terminal {

// Shows the suite's screen on the terminal. Every device that blocks calls
// it first, so what the program drew is visible while it waits.
class Presenter {
 public:
  virtual ~Presenter() = default;
  virtual void present() = 0;
};

}  // namespace kov::terminal
