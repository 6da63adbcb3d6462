#pragma once
// The lines of the History table: one reading a line, newest first, with
// its blood pressure category.
#include <cstddef>
#include <string>

#include "history/bp_category.h"
#include "history/reading.h"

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
// One reading as a line of 72 cells: the mark of an imported one, date,
// time of day, age, weight, pulse, systolic/diastolic, category,
// cholesterol, triglyceride, each as typed (a value kept in another unit
// converted into the sign's own).
std::string historyLine(const history::Reading& reading);

}  // namespace kov
