#pragma once
// The one description of each sign a reading holds: how it is named, its
// unit, its CSV column, how it is written and drawn, what values can be
// real, and the categories its values fall in. Every screen, export and
// report reads it from here; a new sign is a new row.
#include <span>
#include <string_view>

#include "history/bp_category.h"
#include "history/reading.h"

namespace kov::history {

// The values a person can really have; anything outside is a typing or
// import error.
struct PlausibleRange {
  double low;
  double high;
};

struct Rgb {
  double r, g, b;
};

enum class ChartMarker { Circle, Square, Triangle, Diamond };

// How the sign is drawn in a chart, told apart in black and white as well.
struct ChartStyle {
  Rgb colour;
  ChartMarker marker;
  bool filled;
  std::span<const double> dashes;   // empty for a solid line
  double showFrom = 0, showTo = 0;  // always kept on the axis (none when equal)
};

// Where a category starts: at `from`, or only above it when `aboveOnly`.
struct CategoryLimit {
  BpCategory category;
  double from;
  bool aboveOnly = false;
};

struct SignInfo {
  Sign sign;
  std::string_view name;       // "Cholesterol"
  std::string_view shortName;  // "Cholest.", for narrow columns
  std::string_view unit;       // "mg/dL"
  std::string_view csvColumn;  // "cholesterol"
  int decimals;                // as figures are written in the report
  PlausibleRange plausible;
  bool charted;  // drawn over time in the trends and the report
  ChartStyle chart;
  std::span<const CategoryLimit> categories;  // lowest first; empty for none
};

// The signs in the order of the enum, the log entry and the CSV.
std::span<const SignInfo> signTable();
const SignInfo& describe(Sign sign);

// Two signs shown as one, the high over the low: the blood pressure.
struct SignPair {
  Sign high;
  Sign low;
  std::string_view name;       // "Blood pressure"
  std::string_view shortName;  // "BP"
};
inline constexpr SignPair kBloodPressure{Sign::Systolic, Sign::Diastolic, "Blood pressure", "BP"};

// "Systolic (mmHg)": the name with its unit, as charts and tables head it.
std::string nameWithUnit(Sign sign);

// The category a value of the sign falls in; nothing for a sign without
// categories or a value below the lowest.
std::optional<BpCategory> categoryOfValue(Sign sign, double value);

}  // namespace kov::history
