#pragma once
// The lines of the History table: one reading a line, newest first, with
// its blood pressure category.
#include <cstddef>
#include <string>

#include "history/bp_category.h"
#include "history/reading.h"
#include "history/units.h"

namespace kov {

inline constexpr std::size_t kHistoryLineWidth = 72;
// Where the category stands in a line, and how wide it is.
inline constexpr std::size_t kCategoryOffset = 46;
inline constexpr std::size_t kCategoryWidth = 8;
// Before the date of a reading that came from a file.
inline constexpr char kImportedMark = '*';
// Before a date that is no calendar date (typed in the log as 2/30/2026):
// it cannot be charted or put in a period until it is corrected.
inline constexpr char kUndatedMark = '?';

// The heading over the lines.
std::string historyHeading();
// The rule under the heading, `rule` a cell of it, with the unit of each
// sign's column under its name: "kg", "mmHg", "mmol/L".
std::string historyHeadingUnits(const history::DisplayUnits& units, char rule);
// One reading as a line of 72 cells: the mark of an imported one, date,
// time of day, age, weight, pulse, systolic/diastolic, category,
// cholesterol, triglyceride, each in the unit `units` shows (as typed when
// it was kept in that unit).
std::string historyLine(const history::Reading& reading, const history::DisplayUnits& units = {});

}  // namespace kov
