/*
 * Turns fuzz bytes into a timed key script and queues it on the headless keyboard. A target picks
 * one of the key lists below, passes it to keysFrom with the input it has not used yet, and has
 * the result queued before the program runs. The lists are static and outlive the call, so the
 * spans handed out stay valid.
 */
#include "tests/fuzz/key_stream.h"

#include <algorithm>

#include "platform/keys.h"

namespace kov::fuzz {

std::vector<ScriptedKey> keysFrom(std::span<const std::uint8_t> bytes, std::span<const std::string> common) {
  std::vector<ScriptedKey> keys;
  double at = 0.0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::uint8_t b = bytes[i];
    const bool hasNext = i + 1 < bytes.size();
    if (b < 0xA0) {
      // The list must not be empty, or the modulo divides by zero. With the 25 result keys, byte
      // 27 gives index 2, Left.
      keys.push_back({common[b % common.size()], at});
    } else if (b <= 0xFC) {
      keys.push_back({std::string(1, static_cast<char>(' ' + (b - 0xA0))), at});
    } else if (!hasNext) {
      // A lead byte at the very end has no operand, and reading one would run past the span.
      break;
    } else if (b == 0xFD) {
      keys.push_back({std::string(1, static_cast<char>(bytes[++i])), at});
    } else if (b == 0xFE) {
      // The time only grows, so keys come out in time order; 0xFE 25 moves later keys on by 2.5
      // seconds.
      at += bytes[++i] / 10.0;
    } else {
      keys.push_back({keys::extended(bytes[++i]), at});
    }
  }
  return keys;
}

void queueKeys(headless::HeadlessMachine& hm, const std::vector<ScriptedKey>& keys) {
  for (const auto& k : keys) hm.keyboard.press(k.key, k.at);
}

bool sends(const std::vector<ScriptedKey>& keys, const std::string& key) {
  return std::any_of(keys.begin(), keys.end(), [&](const ScriptedKey& k) { return k.key == key; });
}

namespace {

using namespace keys;

const std::vector<std::string> kMoves = {Up,  Down,   Left,     Right,    Home,
                                         End, PageUp, PageDown, CtrlHome, CtrlEnd};

// Takes the first list by value, so kMoves stays as it is. Order and length decide which key a
// byte means: adding a key changes how existing inputs play.
std::vector<std::string> with(std::vector<std::string> keys, const std::vector<std::string>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

}  // namespace

std::span<const std::string> logFormKeys() {
  static const std::vector<std::string> keys =
      with(kMoves, {"0",    "1", "2",      "3",   "4", "5",   "6", "7", "8", "9", " ", Backspace,
                    Delete, Tab, ShiftTab, Enter, Esc, CtrlS, F1,  F2,  "y", "n", "c", "p"});
  return keys;
}

std::span<const std::string> menuKeys() {
  static const std::vector<std::string> keys =
      with(kMoves, {"m",    "e", "v",      "p",   "s", "M", "V", "r", "w",           "c", "f",
                    "a",    "1", "2",      "3",   "5", "8", "0", " ", "-",           "'", Backspace,
                    Delete, Tab, ShiftTab, Enter, Esc, F1,  F2,  F3,  extended(kF10)});
  return keys;
}

std::span<const std::string> resultKeys() {
  static const std::vector<std::string> keys =
      with(kMoves, {Enter, Esc, F2, F1, "<", "1", "2", "5", "9", "0", " ", Backspace, Delete, Tab, ShiftTab});
  return keys;
}

std::span<const std::string> estimateKeys() {
  static const std::vector<std::string> keys =
      with(kMoves, {"0", "1", "2", "3", "4", "5", "6",       "7",    "8", "9",      " ",   "y", "n", "Y",
                    "N", "a", "b", "c", "m", "f", Backspace, Delete, Tab, ShiftTab, Enter, Esc, F1,  F2});
  return keys;
}

}  // namespace kov::fuzz
