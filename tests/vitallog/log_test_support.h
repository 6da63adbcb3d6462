#pragma once
// Members with vital signs logs, and the log program run on the headless
// machine, whole or one mode at a time.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/suite.h"
#include "platform/headless/headless_machine.h"
#include "tests/support/suite_files.h"
#include "vitallog/log_editor.h"
#include "vitallog/log_state.h"

namespace kov::test {

// A complete entry whose values tell entry k apart: "0k", "1k", "202k", "04k",
// "17k", " 7k", "12k", " 8k", "20k", "15k".
LogEntry sampleEntry(int k);
// Sample entries 1 to n.
std::vector<LogEntry> sampleEntries(int n);

// A record of `member` whose log area holds `entries` from entry 1 on.
MemberRecord recordWithLog(const Member& member, const std::vector<LogEntry>& entries);

// kov.db2 with that record as record 1, kov.ovl with `mode` for record 1,
// kov.cnf with `scheme` and sound on.
void writeLogFiles(headless::HeadlessMachine& hm, const std::string& mode,
                   const std::vector<LogEntry>& entries, const std::string& scheme = "1",
                   const Member& member = {});

// The whole program; `afterStartUp` runs between start-up and the flow.
headless::RunResult runVitalLogProgram(headless::HeadlessMachine& hm,
                                       const std::function<void(Suite&)>& afterStartUp = {});

void pressKeys(headless::HeadlessMachine& hm, std::initializer_list<std::string> keys);

// The screen and the cursor at one moment.
struct ScreenShot {
  std::vector<Cell> cells;
  int row = 0;
  int col = 0;
  bool cursorShown = false;
};
ScreenShot takeScreenShot(const Screen& screen);

// A keyboard that notes the screen each time the program reads a key, and
// row 25 each time it waits with a timeout (to see the messages such a wait
// shows).
class WatchingKeyboard : public Keyboard {
 public:
  WatchingKeyboard(Keyboard& keys, const Screen& screen) : keys_(keys), screen_(screen) {}
  std::string poll() override { return keys_.poll(); }
  std::string readKey() override;
  bool waitForKey(double seconds) override;

  std::vector<ScreenShot> beforeKeys;  // the screen as each key was read
  std::vector<std::string> rowsSeen;
  std::vector<std::uint8_t> attributesSeen;  // of row 25, column 37

 private:
  Keyboard& keys_;
  const Screen& screen_;
};

// A launcher that reads kov.ovl at the moment a program is started.
class HandoffWatchingLauncher : public Launcher {
 public:
  HandoffWatchingLauncher(headless::HeadlessMachine& hm, std::string file = "kov.ovl")
      : hm_(hm), file_(std::move(file)) {}
  [[noreturn]] void replaceWith(const std::string& name) override;
  std::string handoffAtStart;

 private:
  headless::HeadlessMachine& hm_;
  std::string file_;
};

// Start-up and the log screen, then one mode run directly, so that a test
// sees the program's state and the screen as each key was read.
struct LogSession {
  LogSession(headless::HeadlessMachine& hm, const std::vector<LogEntry>& entries,
             const std::string& scheme = "1", const Member& member = {}, const std::string& mode = "l");
  // Runs the log editor; true when it was still waiting for a key.
  bool edit();
  // Runs the entry selection; true when it was still waiting for a key.
  bool select();
  // The screen when key `k` (from 0) was read.
  const ScreenShot& beforeKey(std::size_t k) const { return keyboard.beforeKeys.at(k); }

  headless::HeadlessMachine& hm;
  WatchingKeyboard keyboard;
  Machine machine;
  Suite suite;
  LogState state;
  // How the last run ended; nothing while it was still waiting for a key.
  std::optional<LogEditorExit> exit;
  std::optional<int> chosen;
};

}  // namespace kov::test
