#pragma once
// Members with vital signs logs, and the log program run on the headless
// machine, whole or one mode at a time.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/suite.h"
#include "platform/headless/headless_machine.h"
#include "tests/support/suite_files.h"
#include "vitallog/log_state.h"

namespace kov::test {

// An entry from its ten fields, each cut or blank-padded to its width.
LogEntry logEntry(std::initializer_list<std::string_view> fields);
// A complete entry whose values tell entry k apart: "0k", "1k", "202k", "04k",
// "17k", " 7k", "12k", " 8k", "20k", "15k".
LogEntry sampleEntry(int k);
// Sample entries 1 to n.
std::vector<LogEntry> sampleEntries(int n);

// A record of `member` whose log area holds `entries` from entry 1 on.
MemberRecord recordWithLog(const Member& member, const std::vector<LogEntry>& entries);

// kov.db2 with that record as record 1, kov.ovl with `mode` for record 1,
// kov.cnf with `scheme` and sound on.
void writeLogFiles(headless::HeadlessMachine& hm, const std::string& mode, const std::vector<LogEntry>& entries,
                   const std::string& scheme = "1", const Member& member = {});

// The whole program; `afterStartUp` runs between start-up and the flow.
headless::RunResult runVitalLogProgram(headless::HeadlessMachine& hm,
                                       const std::function<void(Suite&)>& afterStartUp = {});

void pressKeys(headless::HeadlessMachine& hm, std::initializer_list<std::string> keys);

// Every cell of the screen, to compare whole screens.
std::vector<Cell> screenCells(const Screen& screen);

// Start-up and the log screen, then one mode run directly, so that a test
// sees the program's state.
struct LogSession {
  LogSession(headless::HeadlessMachine& hm, const std::vector<LogEntry>& entries, const std::string& scheme = "1",
             const Member& member = {}, const std::string& mode = "l");
  // Runs the log editor; true when it was still waiting for a key.
  bool edit();
  // Runs the entry selection; true when it was still waiting for a key.
  bool select();

  Suite suite;
  LogState state;
};

// A keyboard that notes row 25 each time the program waits with a timeout,
// to see the messages that such a wait shows.
class RowWatchingKeyboard : public Keyboard {
 public:
  RowWatchingKeyboard(Keyboard& keys, const Screen& screen) : keys_(keys), screen_(screen) {}
  std::string poll() override { return keys_.poll(); }
  std::string readKey() override { return keys_.readKey(); }
  bool waitForKey(double seconds) override;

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

}  // namespace kov::test
