#pragma once
// The machine the suite runs on, apart from the screen: keyboard, clock,
// speaker, printer, program launcher and disk. Each has the real
// implementation that people use (terminal/) and the headless one that tests
// use (headless/). Nothing else in the suite knows which one it talks to.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// Keys arrive as the PC delivers them: one byte for an ordinary key, a zero
// byte and the scan code for an extended key.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // "" when no key is waiting.
  virtual std::string poll() = 0;
  // Blocks (in the operating system, never spinning) until a key comes.
  virtual std::string readKey() = 0;
  // Waits up to `seconds` for a key and leaves it to be read. True when a key
  // is waiting.
  virtual bool waitForKey(double seconds) = 0;
};

class Clock {
 public:
  static constexpr double kTicksPerSecond = 18.2;
  virtual ~Clock() = default;
  // Monotonic seconds since some start.
  virtual double now() = 0;
  // Waits this long, without a key check.
  virtual void sleep(double seconds) = 0;
  // A seed from the time of day, for the gauge's random steps.
  virtual std::uint32_t timeOfDaySeed() = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Plays `hz` for `ticks` clock ticks and returns when the time is over;
  // 32000 Hz is a silent gap of that length.
  virtual void tone(int hz, double ticks) = 0;
  // The short warning beep.
  virtual void beep() = 0;
};

// One printout: its lines as code-page-437 bytes, without line ends.
struct PrintJob {
  std::vector<std::string> lines;
  // Lines per form of the page set-up; 0 when the printout does not say.
  // A printer that makes pages (PDF) breaks them here.
  int pageLength = 0;
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Prints the whole job, or throws SuiteError(PrinterError).
  virtual void print(const PrintJob& job) = 0;
};

class Launcher {
 public:
  virtual ~Launcher() = default;
  // Replaces the running program by the suite's program `name`. Returns only
  // by throwing: SuiteError(ProgramNotStarted) when it cannot be started.
  [[noreturn]] virtual void replaceWith(const std::string& name) = 0;
};

class Disk {
 public:
  virtual ~Disk() = default;
  // "A", "B" or "C": where the current directory lies.
  virtual char driveLetter() = 0;
  // The real path of a DOS-style name: "b:\kov.db2", "a:\vorn.exe" or a
  // plain "kov.ovl" in the current directory.
  virtual std::filesystem::path resolve(std::string_view dosName) = 0;
  // Whether the program disk in drive A holds the program `name`; throws
  // SuiteError(DiskNotReady) when the drive cannot be read.
  virtual bool programOnDriveA(std::string_view name) = 0;
};

}  // namespace kov
