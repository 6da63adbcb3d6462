#pragma once
// The units a reading may be kept and shown in besides its sign's own, the
// one place their factors live, and the unit the member has each sign
// shown in. Values are kept as they came; they are converted only to be
// shown or exported.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/reading.h"

namespace kov::history {

// The two ways of measuring: the log's pounds and mg/dL, or kilograms and
// mmol/L.
enum class UnitSystem { Us, Metric };

// One unit other than the sign's own, exactly as the factor is stated:
// `inUnit` of it are `inOwn` of the sign's own unit (0.45359237 kg are
// 1 lb; 1 mmol/L of cholesterol is 38.67 mg/dL).
struct OtherUnit {
  Sign sign;
  std::string_view unit;  // as the history keeps it and the screens show it: "kg", "mmol/L"
  double inUnit;
  double inOwn;
  int decimals;                // as a value converted into it is shown
  std::string_view csvSuffix;  // its CSV column is the sign's, "_" and this: "weight_kg"
  UnitSystem system;           // the way of measuring that shows it
};

inline constexpr double kKilogramsPerPound = 0.45359237;
inline constexpr OtherUnit kOtherUnits[] = {
    {Sign::Weight, "kg", kKilogramsPerPound, 1, 1, "kg", UnitSystem::Metric},
    {Sign::Cholesterol, "mmol/L", 1, 38.67, 1, "mmol_l", UnitSystem::Metric},
    {Sign::Triglyceride, "mmol/L", 1, 88.57, 1, "mmol_l", UnitSystem::Metric},
};

// The row of `unit` for the sign; nothing for the sign's own (an empty
// unit) or a unit the sign is never kept in.
const OtherUnit* otherUnit(Sign sign, std::string_view unit);
// The factor from `unit` to the sign's own unit: 1 for the sign's own (an
// empty unit), nothing for a unit the sign is never kept in.
std::optional<double> factorToOwn(Sign sign, std::string_view unit);
// `value` in `from` as a value in `to` (either empty for the sign's own);
// nothing when either is a unit the sign is never kept in.
std::optional<double> converted(Sign sign, double value, std::string_view from, std::string_view to);

// The unit each sign is shown in: empty for the sign's own.
class DisplayUnits {
 public:
  DisplayUnits() = default;  // every sign in its own unit, as the log takes it
  static DisplayUnits of(UnitSystem system);

  const std::string& unitOf(Sign sign) const { return units_[static_cast<std::size_t>(sign)]; }
  // False, and nothing changed, for a unit the sign is never shown in. The
  // sign's own unit may be named ("lb") or left empty.
  bool choose(Sign sign, std::string_view unit);
  bool operator==(const DisplayUnits&) const = default;

 private:
  std::array<std::string, kSignCount> units_{};
};

// The signs whose unit the member chooses, in the sign table's order.
std::vector<Sign> signsWithUnits();
// What a sign may be shown in, its own unit first: "lb", "kg".
std::vector<std::string_view> unitChoices(Sign sign);
// The name of the unit the sign is shown in: "kg", "lb", "mmHg".
std::string_view shownUnit(Sign sign, const DisplayUnits& units);
// "Weight (kg)": the name with the unit it is shown in.
std::string nameWithShownUnit(Sign sign, const DisplayUnits& units);
// The CSV column of the sign: its own name for its own unit ("weight"),
// with the unit's suffix for another ("weight_kg").
std::string csvColumnOf(Sign sign, std::string_view unit);

// The sign's number in the unit it is shown in; a value kept in that unit
// is read as it is, any other converted. Nothing for a blank field or one
// that is not a number.
std::optional<double> valueShown(const Reading& reading, Sign sign, const DisplayUnits& units);
// A figure worked out in the sign's own unit (an average, a change) in the
// unit it is shown in.
double ownInShown(Sign sign, double own, const DisplayUnits& units);
// How many decimals a figure converted into the shown unit has: one for kg
// and mmol/L, the sign's own for its own unit.
int shownDecimals(Sign sign, const DisplayUnits& units);
// A figure worked out in the sign's own unit, written in the unit shown to
// its decimals and `extraDecimals` more (an average carries one): the one
// call an averages view or a summary needs.
std::string figureShown(Sign sign, double own, const DisplayUnits& units, int extraDecimals = 0);
// What a screen shows: the text as kept when it was kept in the unit shown
// (a log's "070" stays "070", 72.4 kg stays "72.4"); a value kept in
// another unit converted and written to the shown unit's decimals; a text
// that is not a number as typed.
std::string shownText(const Reading& reading, Sign sign, const DisplayUnits& units);
// The same for the CSV, as the shortest number that reads back as the
// value kept ("070" as "70") or as the rounded one ("68.0" as "68");
// nothing for a blank field or one that is not a number.
std::optional<std::string> exportedNumber(const Reading& reading, Sign sign, const DisplayUnits& units);

}  // namespace kov::history
