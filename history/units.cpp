#include "history/units.h"

#include <charconv>

#include "history/signs.h"

namespace kov::history {
namespace {

// A value of the sign's own unit in `unit`, or back, each by the factor as
// it is stated: one multiplication or division, never a factor inverted
// first.
double toOwn(const OtherUnit& other, double value) {
  return other.inUnit == 1 ? value * other.inOwn : value / other.inUnit * other.inOwn;
}
double fromOwn(const OtherUnit& other, double value) {
  return other.inOwn == 1 ? value * other.inUnit : value / other.inOwn * other.inUnit;
}

bool isOwn(Sign sign, std::string_view unit) {
  return unit.empty() || unit == describe(sign).unit;
}

std::string fixed(double value, int decimals) {
  char digits[64];
  // As printf's %.*f rounds, without its cost over a long export.
  const auto end =
      std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
  const std::string_view text(digits, static_cast<std::size_t>(end - digits));
  // A small value rounded to nothing shows no sign.
  if (text.starts_with("-") && text.find_first_not_of("-0.") == std::string_view::npos)
    return std::string(text.substr(1));
  return std::string(text);
}

std::string withoutNeedlessZeros(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string shortest(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// The value converted into the shown unit, when it was kept in another.
struct ShownValue {
  double value = 0;
  bool asKept = false;  // kept in the unit shown: the typed number itself
};
std::optional<ShownValue> shownValue(const Reading& reading, Sign sign, const DisplayUnits& units) {
  const std::optional<double> number = plainDecimal(reading.typed(sign));
  if (!number) return std::nullopt;
  const std::string& kept = reading.unitOf(sign);
  const std::string& shown = units.unitOf(sign);
  if (isOwn(sign, kept) ? isOwn(sign, shown) : kept == shown) return ShownValue{*number, true};
  const std::optional<double> value = converted(sign, *number, kept, shown);
  if (!value) return std::nullopt;
  return ShownValue{*value, false};
}

}  // namespace

const OtherUnit* otherUnit(Sign sign, std::string_view unit) {
  for (const OtherUnit& other : kOtherUnits) {
    if (other.sign == sign && other.unit == unit) return &other;
  }
  return nullptr;
}

std::optional<double> factorToOwn(Sign sign, std::string_view unit) {
  if (unit.empty()) return 1.0;
  const OtherUnit* other = otherUnit(sign, unit);
  if (other == nullptr) return std::nullopt;
  return other->inOwn / other->inUnit;
}

std::optional<double> converted(Sign sign, double value, std::string_view from, std::string_view to) {
  const OtherUnit* source = isOwn(sign, from) ? nullptr : otherUnit(sign, from);
  const OtherUnit* target = isOwn(sign, to) ? nullptr : otherUnit(sign, to);
  if ((!isOwn(sign, from) && source == nullptr) || (!isOwn(sign, to) && target == nullptr))
    return std::nullopt;
  if (source == target) return value;
  const double own = source == nullptr ? value : toOwn(*source, value);
  return target == nullptr ? own : fromOwn(*target, own);
}

DisplayUnits DisplayUnits::of(UnitSystem system) {
  DisplayUnits units;
  for (const OtherUnit& other : kOtherUnits) {
    if (other.system == system) units.choose(other.sign, other.unit);
  }
  return units;
}

bool DisplayUnits::choose(Sign sign, std::string_view unit) {
  if (isOwn(sign, unit)) {
    units_[static_cast<std::size_t>(sign)].clear();
    return true;
  }
  if (otherUnit(sign, unit) == nullptr) return false;
  units_[static_cast<std::size_t>(sign)] = std::string(unit);
  return true;
}

std::vector<Sign> signsWithUnits() {
  std::vector<Sign> signs;
  for (const SignInfo& info : signTable()) {
    if (unitChoices(info.sign).size() > 1) signs.push_back(info.sign);
  }
  return signs;
}

std::vector<std::string_view> unitChoices(Sign sign) {
  std::vector<std::string_view> choices{describe(sign).unit};
  for (const OtherUnit& other : kOtherUnits) {
    if (other.sign == sign) choices.push_back(other.unit);
  }
  return choices;
}

std::string_view shownUnit(Sign sign, const DisplayUnits& units) {
  const std::string& unit = units.unitOf(sign);
  return unit.empty() ? describe(sign).unit : std::string_view(unit);
}

std::string nameWithShownUnit(Sign sign, const DisplayUnits& units) {
  return std::string(describe(sign).name) + " (" + std::string(shownUnit(sign, units)) + ")";
}

std::string csvColumnOf(Sign sign, std::string_view unit) {
  const std::string own(describe(sign).csvColumn);
  const OtherUnit* other = isOwn(sign, unit) ? nullptr : otherUnit(sign, unit);
  return other == nullptr ? own : own + "_" + std::string(other->csvSuffix);
}

std::optional<double> valueShown(const Reading& reading, Sign sign, const DisplayUnits& units) {
  const auto shown = shownValue(reading, sign, units);
  if (!shown) return std::nullopt;
  return shown->value;
}

double ownInShown(Sign sign, double own, const DisplayUnits& units) {
  return converted(sign, own, "", units.unitOf(sign)).value_or(own);
}

int shownDecimals(Sign sign, const DisplayUnits& units) {
  const OtherUnit* other = otherUnit(sign, units.unitOf(sign));
  return other == nullptr ? describe(sign).decimals : other->decimals;
}

std::string figureShown(Sign sign, double own, const DisplayUnits& units, int extraDecimals) {
  return fixed(ownInShown(sign, own, units), shownDecimals(sign, units) + extraDecimals);
}

std::string shownText(const Reading& reading, Sign sign, const DisplayUnits& units) {
  const auto shown = shownValue(reading, sign, units);
  if (!shown || shown->asKept) return reading.typed(sign);
  return fixed(shown->value, shownDecimals(sign, units));
}

std::optional<std::string> exportedNumber(const Reading& reading, Sign sign, const DisplayUnits& units) {
  const auto shown = shownValue(reading, sign, units);
  if (!shown) return std::nullopt;
  if (shown->asKept) return shortest(shown->value);
  // Rounded as the screens show it, without the zeros a number needs not
  // ("68.0" as "68"), so that the same value kept in this unit reads back
  // alike.
  return withoutNeedlessZeros(fixed(shown->value, shownDecimals(sign, units)));
}

}  // namespace kov::history
