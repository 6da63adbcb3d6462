/*
 * Draws the screen, then waits out a tone's ticks or rings the terminal's bell.
 */
#include "platform/terminal/silent_speaker.h"

#include <curses.h>

namespace kov::terminal {

void SilentSpeaker::tone(int /*hz*/, double ticks) {
  presenter_.present();
  clock_.sleep(ticks / Clock::kTicksPerSecond);
}

void SilentSpeaker::beep() {
  presenter_.present();
  ::beep();
}

}  // namespace kov::terminal
