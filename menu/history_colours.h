#pragma once
// The colours of the History screens, by role: the blood pressure
// categories and the trend chart. One table gives each role its pair in
// colour scheme A, in scheme B and on a monochrome screen, where the
// categories differ by brightness, reverse and blinking, and each
// category the colour of its bars in the trends.
#include "core/screen_kit.h"
#include "history/bp_category.h"

namespace kov {

enum class HistoryRole { Normal, Elevated, Stage1, Stage2, Crisis, Chart };

ColourPair historyColour(const Suite& suite, HistoryRole role);
// A category's colour as a blood pressure bar of the trends has it: on
// the chart's background, so that a half-lit cell keeps the chart's
// colour in its other half. Blinking for the highest in monochrome.
ColourPair trendBarColour(const Suite& suite, HistoryRole role);
HistoryRole roleOf(history::BpCategory category);

}  // namespace kov
