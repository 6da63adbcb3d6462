#pragma once
// What one analysis run holds, from the fetching of the entry to the last
// key of the key loop. Each run starts from nothing.
#include <cstdint>
#include <string>

#include "analysis/scoring.h"
#include "core/log_entry.h"
#include "core/suite.h"

namespace kov::analysis {

struct AnalysisRun {
  LogEntry entry;
  AnalysisRecord record;
  std::int16_t score = 0;
  std::string bandWord = "    ";  // set by the gauge at the member's band
  int gaugeLevel = 0;             // the level of the member's gauge, for the report's mark
  bool exit = false;              // Esc in the key loop
};

// The selected entry of the record read at start-up, its values converted,
// with the member's sex and height; nothing scored yet.
AnalysisRun fetchEntry(const Suite& suite);

}  // namespace kov::analysis
