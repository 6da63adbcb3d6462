/*
 * Builds members with known vital signs logs and runs the log program on the headless machine,
 * either whole or one mode at a time. Sample entries go into a member record, then into the three
 * data files that start-up reads. LogSession puts a watching keyboard between the program and the
 * scripted keys, so each read leaves a picture of the screen. A run that uses up its keys ends in
 * KeysExhausted, which the session turns into a plain "still waiting" answer.
 */
#include "tests/vitallog/log_test_support.h"

#include <filesystem>

#include "core/program.h"
#include "vitallog/entry_selection.h"
#include "vitallog/log_editor.h"
#include "vitallog/log_screen.h"
#include "vitallog/vitallog_flow.h"

namespace kov::test {

LogEntry sampleEntry(int k) {
  // For k = 3 the fields are 03, 13, 2023, 043, 173, " 73", 123, " 83", 203 and 153, 29 characters
  // in all. A k of two digits would make every field one character longer.
  const std::string d = std::to_string(k);
  return logEntry(
      {"0" + d, "1" + d, "202" + d, "04" + d, "17" + d, " 7" + d, "12" + d, " 8" + d, "20" + d, "15" + d});
}

std::vector<LogEntry> sampleEntries(int n) {
  std::vector<LogEntry> entries;
  for (int k = 1; k <= n; ++k) entries.push_back(sampleEntry(k));
  return entries;
}

MemberRecord recordWithLog(const Member& member, const std::vector<LogEntry>& entries) {
  MemberRecord record = makeRecord(member);
  std::string area;
  for (const LogEntry& entry : entries) area += entry.bytes();
  record.setLogArea(area);
  return record;
}

void writeLogFiles(headless::HeadlessMachine& hm, const std::string& mode,
                   const std::vector<LogEntry>& entries, const std::string& scheme, const Member& member) {
  writeMembers(hm, {recordWithLog(member, entries)});
  writeHandoffFile(hm, handoffFor(mode, 1, 4, "Guest"));
  writeSettingsFile(hm, scheme, "1");
}

headless::RunResult runVitalLogProgram(headless::HeadlessMachine& hm,
                                       const std::function<void(Suite&)>& afterStartUp) {
  return hm.run([&](Machine& m) {
    return runSuiteProgram(m, Program::VitalLog,
                           [&](Suite& suite) {
                             if (afterStartUp) afterStartUp(suite);
                             runVitalLog(suite);
                           })
        .status;
  });
}

void pressKeys(headless::HeadlessMachine& hm, std::initializer_list<std::string> keys) {
  for (const auto& key : keys) hm.keyboard.press(key);
}

ScreenShot takeScreenShot(const Screen& screen) {
  ScreenShot shot;
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kCols; ++c) shot.cells.push_back(screen.cell(r, c));
  }
  shot.row = screen.row();
  shot.col = screen.col();
  shot.cursorShown = screen.cursorShown();
  return shot;
}

// The comma expression for suite writes the files before startUp runs. keyboard and machine must
// stay declared ahead of suite, because startUp already uses them.
LogSession::LogSession(headless::HeadlessMachine& onMachine, const std::vector<LogEntry>& entries,
                       const std::string& scheme, const Member& member, const std::string& mode)
    : hm(onMachine),
      keyboard(onMachine.keyboard, onMachine.screen),
      machine{onMachine.screen,  keyboard,           onMachine.clock, onMachine.speaker,
              onMachine.printer, onMachine.launcher, onMachine.disk},
      suite((writeLogFiles(onMachine, mode, entries, scheme, member), startUp(machine, Program::VitalLog))) {
  drawLogScreen(suite, state);
}

bool LogSession::edit() {
  try {
    exit = runLogEditor(suite, state);
    // exit is set only when the editor returns; if the keys run out, it keeps its earlier value.
    return false;
  } catch (const headless::KeysExhausted&) {
    return true;
  }
}

bool LogSession::select() {
  try {
    chosen = runEntrySelection(suite, state);
    return false;
  } catch (const headless::KeysExhausted&) {
    return true;
  }
}

std::string WatchingKeyboard::readKey() {
  // The picture comes before the read, so the read that finds no keys left is recorded too, and
  // beforeKeys.back() is the final screen.
  beforeKeys.push_back(takeScreenShot(screen_));
  return keys_.readKey();
}

bool WatchingKeyboard::waitForKey(double seconds) {
  rowsSeen.push_back(screen_.rowText(25));
  attributesSeen.push_back(screen_.attrAt(25, 37));
  return keys_.waitForKey(seconds);
}

void HandoffWatchingLauncher::replaceWith(const std::string& name) {
  std::error_code ec;
  // With the error code a failed file check does not throw, and a missing file gives an empty
  // string. The file must be read first because the next call does not return.
  handoffAtStart = std::filesystem::is_regular_file(hm_.file(file_), ec) ? hm_.readFile(file_) : "";
  hm_.launcher.replaceWith(name);
}

}  // namespace kov::test
