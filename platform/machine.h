#pragma once
#include "platform/devices.h"
#include "platform/screen.h"

namespace kov {

// The whole machine as a program sees it.
struct Machine {
  Screen& screen;
  Keyboard& keyboard;
  Clock& clock;
  Speaker& speaker;
  Printer& printer;
  Launcher& launcher;
  Disk& disk;
};

}  // namespace kov
