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

// The estimate's folder: the settings' own-data bit asks for a guest, whose
// name comes from the input, instead of the member.
LogFolder estimateFolder(headless::HeadlessMachine& hm, RunSettings settings,
                         std::span<const std::uint8_t>& input);

// The analysis's folder: the entry from the input's first byte (mostly one
// of the nine, now and then a number beside them), and the member's sex and
// height bytes from the input after the log.
LogFolder analysisFolder(headless::HeadlessMachine& hm, const RunSettings& settings,
                         std::span<const std::uint8_t>& input);

}  // namespace kov::fuzz
