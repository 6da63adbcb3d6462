#pragma once
// The data folder of the log program's fuzz targets: three members, the
// log program sent to the second, whose log is either sample entries or
// bytes of the input.
#include <cstdint>
#include <span>
#include <string>

#include "core/handoff.h"
#include "platform/headless/headless_machine.h"
#include "tests/fuzz/program_fuzz.h"

namespace kov::fuzz {

inline constexpr int kMemberRecord = 2;

struct LogFolder {
  // Lays out the files; takes the log area from `input` when the settings
  // say so.
  LogFolder(headless::HeadlessMachine& hm, const RunSettings& settings, const std::string& mode,
            std::span<const std::uint8_t>& input);

  // A file of the data folder as it now stands.
  std::string read(const std::string& name) const;
  // Nothing but the suite's own files is in the folder.
  bool holdsOnlyTheSuitesFiles() const;

  headless::HeadlessMachine& hm;
  std::string dataPrefix;  // "B/" when running from drive A
  HandoffState handoff;
  std::string db2, ovl, cnf;  // as laid out
};

}  // namespace kov::fuzz
