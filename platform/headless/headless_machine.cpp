#include "platform/headless/headless_machine.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/cp437.h"
#include "platform/errors.h"

namespace kov::headless {

namespace fs = std::filesystem;

void VirtualClock::sleep(double seconds) {
  if (watch_) watch_();
  if (seconds > 0) now_ += seconds;
}

void VirtualClock::advanceTo(double time) {
  if (time > now_) now_ = time;
}

void ScriptedKeyboard::waiting() const {
  if (watch_) watch_();
}

std::string ScriptedKeyboard::poll() {
  if (!queue_.empty() && queue_.front().at <= clock_.now()) {
    idlePolls_ = 0;
    std::string key = queue_.front().key;
    queue_.pop_front();
    return key;
  }
  // A program that polls an empty queue forever would hang the test: treat a
  // long run of fruitless polls as the end of the keys.
  if (queue_.empty() && ++idlePolls_ > 100000) throw KeysExhausted{};
  waiting();
  return {};
}

std::string ScriptedKeyboard::readKey() {
  waiting();
  if (queue_.empty()) throw KeysExhausted{};
  clock_.advanceTo(queue_.front().at);
  idlePolls_ = 0;
  std::string key = queue_.front().key;
  queue_.pop_front();
  return key;
}

bool ScriptedKeyboard::waitForKey(double seconds) {
  waiting();
  const double deadline = clock_.now() + seconds;
  if (!queue_.empty() && queue_.front().at <= deadline) {
    clock_.advanceTo(queue_.front().at);
    return true;
  }
  clock_.advanceTo(deadline);
  return false;
}

void ScriptedKeyboard::press(const std::string& key, double at) {
  queue_.push_back({key, at});
}

void ScriptedKeyboard::type(std::string_view text, double at) {
  for (const char c : text) queue_.push_back({std::string(1, c), at});
}

void RecordingSpeaker::tone(int hz, double ticks) {
  // Recorded before the sleep, so the time is the tone's start.
  tones.push_back({hz, ticks, clock_.now()});
  clock_.sleep(ticks / Clock::kTicksPerSecond);
}

void RecordingPrinter::print(const PrintJob& job) {
  // A failed job is not recorded.
  if (failing) throw SuiteError(Failure::PrinterError, "printer offline");
  jobs.push_back(job);
}

void RecordingLauncher::replaceWith(const std::string& name) {
  for (const auto& m : missing) {
    if (m == name) throw SuiteError(Failure::ProgramNotStarted, name + ": not found");
  }
  throw ProgramReplaced{name};
}

HeadlessMachine::HeadlessMachine() {
  std::string pattern = (fs::temp_directory_path() / "kov-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` afterwards holds the real folder name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  dir_ = pattern;
  disk.map().currentDirectory = dir_;
}

HeadlessMachine::~HeadlessMachine() {
  std::error_code ec;
  // Owner rights are restored first, so a folder made read-only can still be emptied. The error
  // code keeps both calls from throwing in the destructor.
  fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(dir_, ec);
}

void HeadlessMachine::watchWaits(const WaitWatch& watch) {
  keyboard.watchWaits(watch);
  clock.watchWaits(watch);
}

RunResult HeadlessMachine::run(const std::function<int(Machine&)>& program) {
  RunResult result;
  try {
    // When an exception ends the program, the status keeps its initial 0.
    result.status = program(machine_);
    result.end = RunResult::End::Returned;
  } catch (const KeysExhausted&) {
    result.end = RunResult::End::KeysExhausted;
  } catch (const ProgramReplaced& replaced) {
    result.end = RunResult::End::Replaced;
    result.program = replaced.program;
  }
  return result;
}

void HeadlessMachine::writeFile(const std::string& name, std::string_view bytes) const {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string HeadlessMachine::readFile(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path HeadlessMachine::runFromDriveA(bool withProgram) {
  const fs::path a = dir_ / "A";
  fs::path b = dir_ / "B";
  fs::create_directories(a);
  fs::create_directories(b);
  if (withProgram) std::ofstream(a / "vorn") << "#!/bin/sh\n";
  disk.map().currentDirectory = a;
  disk.map().driveA = a;
  disk.map().driveB = b;
  return b;
}

std::string HeadlessMachine::snapshot() const {
  std::string lines;
  for (int r = 1; r <= Screen::kRows; ++r) lines += screen.rowText(r) + "\n";
  return lines;
}

std::string HeadlessMachine::text(int r, int c, int width) const {
  return cp437::toUtf8(screen.bytesAt(r, c, width));
}

}  // namespace kov::headless
