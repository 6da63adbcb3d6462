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
  // The user asked for no colours (NO_COLOR): programs show the monochrome
  // scheme whatever kov.cnf says, and leave kov.cnf as it is.
  bool noColour = false;
  // The user's locale measures in kilograms and mmol/L (LC_MEASUREMENT):
  // what the menu shows until the member chooses units of their own.
  bool metricLocale = false;
};

}  // namespace kov
