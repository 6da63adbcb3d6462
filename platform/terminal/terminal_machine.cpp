#include "platform/terminal/terminal_machine.h"

#include <curses.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/errors.h"
#include "platform/measurement_locale.h"
#include "platform/program_lookup.h"
#include "platform/sound/sound_speaker.h"
#include "platform/terminal/key_setup.h"
#include "platform/terminal/time_scale.h"

namespace kov::terminal {
namespace {

// Printouts go to kov.prn beside the data unless KOV_PRINTER says otherwise;
// run from the program disk, the data are on drive B.
PrinterDestination printerFromEnvironment(MappedDisk& disk) {
  const char* setting = std::getenv("KOV_PRINTER");
  std::filesystem::path defaultFile;
  try {
    defaultFile = disk.resolve(disk.driveLetter() == 'A' ? "b:\\kov.prn" : "kov.prn");
  } catch (const SuiteError&) {
    defaultFile = disk.resolve("kov.prn");  // no drive B: beside the program
  }
  return parsePrinterSetting(setting == nullptr ? "" : setting, defaultFile);
}

}  // namespace

TerminalMachine::TerminalMachine(std::string programName)
    : programName_(std::move(programName)),
      session_(programName_),
      painter_(screen_, session_.colourDepth(), session_.startSequence()),
      events_(painter_),
      clock_(parseTimeScale(std::getenv("KOV_TIME_SCALE")), events_),
      keyboard_(learnKeys, events_, clock_),
      speaker_(makeSoundSpeaker(
          clock_,
          [this] {
            painter_.present();
            ::beep();
          },
          std::getenv("KOV_AUDIO") == nullptr ? "" : std::getenv("KOV_AUDIO"), clock_.scale() > 0)),
      disk_(MappedDisk::fromEnvironment()),
      printer_(printerFromEnvironment(disk_), KeyWatch{STDIN_FILENO,
                                                       [this] {
                                                         for (std::string key = keyboard_.poll();
                                                              !key.empty(); key = keyboard_.poll()) {
                                                           if (key == "\x1b") return true;
                                                         }
                                                         return false;
                                                       }}),
      launcher_(session_, painter_, ownFolder()),
      machine_{screen_,
               keyboard_,
               clock_,
               *speaker_,
               printer_,
               launcher_,
               disk_,
               session_.colourRefused(),
               localeMeasuresMetric()} {
  if (const auto maker = findPdfMaker()) printer_.setPdfProgram(*maker, programName_);
}

TerminalMachine::~TerminalMachine() {
  session_.restore();
}

}  // namespace kov::terminal
