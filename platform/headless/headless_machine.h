#pragma once
// The test machine: a virtual clock that moves only when the program waits,
// keys queued in order (each may arrive at a virtual time), recorded tones,
// beeps, printouts and program starts, and files in a temporary folder.
// When the program waits for a key and none is left, the run ends, so a test
// looks at the screen as it stood at that moment.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/mapped_disk.h"

namespace kov::headless {

// Thrown when the program waits for a key and the queue is empty.
struct KeysExhausted {};
// Thrown by the launcher: the program replaced itself by `program`.
struct ProgramReplaced {
  std::string program;
};

// Called where the terminal front end would show the screen: whenever the
// program waits, for a key or for time.
using WaitWatch = std::function<void()>;

class VirtualClock : public Clock {
 public:
  double now() override { return now_; }
  void sleep(double seconds) override;
  std::uint32_t timeOfDaySeed() override { return seed_; }
  void advanceTo(double time);
  void setSeed(std::uint32_t seed) { seed_ = seed; }
  void watchWaits(WaitWatch watch) { watch_ = std::move(watch); }

 private:
  WaitWatch watch_;
  double now_ = 0.0;
  std::uint32_t seed_ = 12345;
};

class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(VirtualClock& clock) : clock_(clock) {}
  std::string poll() override;
  std::string readKey() override;
  bool waitForKey(double seconds) override;

  // Each key arrives at `at` virtual seconds, or at once when `at` is earlier.
  void press(const std::string& key, double at = 0.0);
  // Every byte of `text` as a key of its own.
  void type(std::string_view text, double at = 0.0);
  std::size_t pending() const { return queue_.size(); }
  void watchWaits(WaitWatch watch) { watch_ = std::move(watch); }

 private:
  struct Queued {
    std::string key;
    double at;
  };
  void waiting() const;

  VirtualClock& clock_;
  WaitWatch watch_;
  std::deque<Queued> queue_;
  int idlePolls_ = 0;
};

struct RecordedTone {
  int hz;
  double ticks;
  double at;
};

class RecordingSpeaker : public Speaker {
 public:
  explicit RecordingSpeaker(VirtualClock& clock) : clock_(clock) {}
  void tone(int hz, double ticks) override;
  void beep() override { beeps.push_back(clock_.now()); }

  std::vector<RecordedTone> tones;
  std::vector<double> beeps;

 private:
  VirtualClock& clock_;
};

class RecordingPrinter : public Printer {
 public:
  void print(const PrintJob& job) override;
  std::vector<PrintJob> jobs;
  bool failing = false;  // every print throws a printer error
};

class RecordingLauncher : public Launcher {
 public:
  [[noreturn]] void replaceWith(const std::string& name) override;
  std::vector<std::string> missing;  // programs that cannot be started
};

struct RunResult {
  enum class End { Returned, KeysExhausted, Replaced };
  End end = End::Returned;
  int status = 0;       // what the program returned, when it returned
  std::string program;  // what it replaced itself by
};

class HeadlessMachine {
 public:
  HeadlessMachine();
  ~HeadlessMachine();
  HeadlessMachine(const HeadlessMachine&) = delete;
  HeadlessMachine& operator=(const HeadlessMachine&) = delete;

  Machine& machine() { return machine_; }
  // `watch` runs whenever the program waits, as the terminal front end
  // shows the screen then.
  void watchWaits(const WaitWatch& watch);

  // Runs a program until it returns, replaces itself or runs out of keys.
  RunResult run(const std::function<int(Machine&)>& program);

  // The temporary folder that is the current directory (drive C).
  const std::filesystem::path& dir() const { return dir_; }
  // A file in the current directory.
  std::filesystem::path file(const std::string& name) const { return dir_ / name; }
  void writeFile(const std::string& name, std::string_view bytes) const;
  std::string readFile(const std::string& name) const;

  // Runs from drive A: the current directory becomes a folder "A" (the
  // program disk, holding `vorn` when `withProgram`), and the data lives in a
  // folder "B". Returns the B folder.
  std::filesystem::path runFromDriveA(bool withProgram);

  // Screen helpers.
  std::string row(int r) const { return screen.rowText(r); }
  // The whole screen as 25 lines of text, for a failing test to print.
  std::string snapshot() const;
  std::string text(int r, int c, int width) const;

  Screen screen;
  VirtualClock clock;
  ScriptedKeyboard keyboard{clock};
  RecordingSpeaker speaker{clock};
  RecordingPrinter printer;
  RecordingLauncher launcher;
  MappedDisk disk{DriveMap{}};

 private:
  std::filesystem::path dir_;
  Machine machine_{screen, keyboard, clock, speaker, printer, launcher, disk};
};

}  // namespace kov::headless
