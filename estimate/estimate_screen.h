#pragma once
// The estimate screen: the introduction, the Basic Information panel and the
// Questions panel, with the title line and the form's marks.
#include "estimate/estimate.h"

namespace kov::estimate {

// The whole screen as a pass starts it.
void drawEstimateScreen(Estimate& estimate);

// Rows `first` to `last` (within 1 to 24) again from the screen's template.
void redrawEstimateRows(Estimate& estimate, int first, int last);

// Blanks rows 17 to 23 inside the Questions panel.
void clearQuestionArea(Estimate& estimate);

// Where the form's Male/Female mark goes and its colours.
inline constexpr int kSexMarkColumn = 58;
int sexMarkRow(std::int16_t sexChoice);
void drawSexMark(Estimate& estimate, std::int16_t sexChoice);
// The "[↑↓]" hint under the selector.
void drawSelectorHint(Estimate& estimate);

}  // namespace kov::estimate
