#pragma once
// Fuzz bytes as what a person at the keyboard sends: mostly the keys the
// program's screens use, any ordinary byte, any extended key by its scan
// code, and pauses between keys, so that timed waits run out too.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"

namespace kov::fuzz {

struct ScriptedKey {
  std::string key;
  double at = 0.0;  // virtual seconds
};

// 0x00-0x9F: one of `common` (by the byte modulo their number); 0xA0-0xFC:
// the ordinary keys " " to "|"; 0xFD b: the ordinary byte b; 0xFE n: a
// pause of n tenths of a second before the next key; 0xFF s: the extended
// key with scan code s.
std::vector<ScriptedKey> keysFrom(std::span<const std::uint8_t> bytes, std::span<const std::string> common);

void queueKeys(headless::HeadlessMachine& hm, const std::vector<ScriptedKey>& keys);

// Whether one of the keys is `key`.
bool sends(const std::vector<ScriptedKey>& keys, const std::string& key);

// The keys of the log form, its overlays and the print set-up dialog.
std::span<const std::string> logFormKeys();
// The keys of the menu program's screens and forms.
std::span<const std::string> menuKeys();
// The keys of the analysis results and the print set-up dialog.
std::span<const std::string> resultKeys();
// The keys of the estimate's form, questions, results and print dialogs.
std::span<const std::string> estimateKeys();

}  // namespace kov::fuzz
