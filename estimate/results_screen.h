#pragma once
// The results screen: the RATINGS box the gauge runs on, the rating line,
// the SIGNS table with what the member needs, and its keys (Enter redoes the
// estimate, Esc leaves, F2 prints).
#include <string_view>

#include "estimate/estimate.h"

namespace kov::estimate {

// Title line, RATINGS with its five bars, an empty SIGNS table.
void drawResultsFrame(Estimate& estimate);

// How the member left the results: Enter ("Redo Estimate") or Esc.
enum class ResultsEnd { Redo, Leave };

// Once the gauge has settled: the rating, the signs with their tones, the
// keys; returns when the member presses Enter or Esc, printing on F2 as
// often as asked.
ResultsEnd showResults(Estimate& estimate);

// The five signs into the table, with a click after each when `withTones`.
void drawSigns(Estimate& estimate, bool withTones);

}  // namespace kov::estimate
