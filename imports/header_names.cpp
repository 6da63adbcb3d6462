#include "imports/header_names.h"

#include <algorithm>
#include <array>

#include "history/signs.h"
#include "history/units.h"

namespace kov::imports {
namespace {

using history::Sign;

struct UsualName {
  std::string_view name;
  Field field;
  Sign sign = Sign::Age;
};

// Matched without case, after the unit in brackets is taken off. The
// signs' own CSV column names count too (see usualColumn).
constexpr UsualName kUsualNames[] = {
    {"date", Field::Date},
    {"datum", Field::Date},
    {"day", Field::Date},
    {"time", Field::Time},
    {"zeit", Field::Time},
    {"uhrzeit", Field::Time},
    {"datetime", Field::DateTime},
    {"date time", Field::DateTime},
    {"date/time", Field::DateTime},
    {"date and time", Field::DateTime},
    {"timestamp", Field::DateTime},
    {"timestampunixms", Field::DateTime},
    {"measurement date", Field::DateTime},
    {"start_time", Field::DateTime},
    {"zeitpunkt", Field::DateTime},
    {"datum/uhrzeit", Field::DateTime},
    {"timezone", Field::TimeZone},
    {"time zone", Field::TimeZone},
    {"zeitzone", Field::TimeZone},
    {"time_offset", Field::UtcOffset},
    {"utc offset", Field::UtcOffset},
    {"note", Field::Note},
    {"notes", Field::Note},
    {"comment", Field::Note},
    {"comments", Field::Note},
    {"description", Field::Note},
    {"remarks", Field::Note},
    {"notiz", Field::Note},
    {"notizen", Field::Note},
    {"kommentar", Field::Note},
    {"bemerkung", Field::Note},
    {"bemerkungen", Field::Note},
    {"beschreibung", Field::Note},
    {"alter", Field::Value, Sign::Age},
    {"body weight", Field::Value, Sign::Weight},
    {"bodyweight", Field::Value, Sign::Weight},
    {"body mass", Field::Value, Sign::Weight},
    {"gewicht", Field::Value, Sign::Weight},
    {"körpergewicht", Field::Value, Sign::Weight},
    {"heart rate", Field::Value, Sign::Pulse},
    {"heartrate", Field::Value, Sign::Pulse},
    {"hr", Field::Value, Sign::Pulse},
    {"bpm", Field::Value, Sign::Pulse},
    {"puls", Field::Value, Sign::Pulse},
    {"herzfrequenz", Field::Value, Sign::Pulse},
    {"sys", Field::Value, Sign::Systolic},
    {"systole", Field::Value, Sign::Systolic},
    {"systolisch", Field::Value, Sign::Systolic},
    {"sbp", Field::Value, Sign::Systolic},
    {"dia", Field::Value, Sign::Diastolic},
    {"diastole", Field::Value, Sign::Diastolic},
    {"diastolisch", Field::Value, Sign::Diastolic},
    {"dbp", Field::Value, Sign::Diastolic},
    {"total cholesterol", Field::Value, Sign::Cholesterol},
    {"cholesterin", Field::Value, Sign::Cholesterol},
    {"triglycerides", Field::Value, Sign::Triglyceride},
    {"triglyzeride", Field::Value, Sign::Triglyceride},
};

// Other spellings of a sign's own unit, and of the units kept besides it.
struct UnitSpelling {
  Sign sign;
  std::string_view written;  // lower case
  std::string_view kept;
};
constexpr UnitSpelling kUnitSpellings[] = {
    {Sign::Age, "years", ""},
    {Sign::Age, "jahre", ""},
    {Sign::Weight, "lb", ""},
    {Sign::Weight, "lbs", ""},
    {Sign::Weight, "kg", "kg"},
    {Sign::Weight, "kgs", "kg"},
    {Sign::Pulse, "bpm", ""},
    {Sign::Pulse, "/min", ""},
    {Sign::Pulse, "1/min", ""},
    {Sign::Pulse, "count/min", ""},
    {Sign::Pulse, "schläge/min", ""},
    {Sign::Systolic, "mmhg", ""},
    {Sign::Diastolic, "mmhg", ""},
    {Sign::Cholesterol, "mg/dl", ""},
    {Sign::Cholesterol, "mmol/l", "mmol/L"},
    {Sign::Triglyceride, "mg/dl", ""},
    {Sign::Triglyceride, "mmol/l", "mmol/L"},
};

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<Column> columnOfName(std::string_view name, std::string_view unit) {
  for (const history::SignInfo& info : history::signTable()) {
    if (sameName(name, info.csvColumn) || sameName(name, info.name))
      return Column{std::string(name), Field::Value, info.sign, keptUnit(info.sign, unit)};
  }
  for (const UsualName& usual : kUsualNames) {
    if (!sameName(name, usual.name)) continue;
    Column column{std::string(name), usual.field, usual.sign, ""};
    if (usual.field == Field::Value) column.unit = keptUnit(usual.sign, unit);
    return column;
  }
  return std::nullopt;
}

}  // namespace

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

std::string_view withoutPrefix(std::string_view name, std::string_view prefix) {
  name = trimmed(name);
  if (name.size() >= prefix.size() && sameName(name.substr(0, prefix.size()), prefix))
    name.remove_prefix(prefix.size());
  return trimmed(name);
}

NamedColumn splitUnit(std::string_view header) {
  header = trimmed(header);
  if (header.empty()) return {};
  const char close = header.back();
  const char open = close == ')' ? '(' : close == ']' ? '[' : '\0';
  const std::size_t at = open == '\0' ? std::string_view::npos : header.rfind(open);
  if (at == std::string_view::npos) return {std::string(header), ""};
  return {std::string(trimmed(header.substr(0, at))),
          std::string(trimmed(header.substr(at + 1, header.size() - at - 2)))};
}

std::optional<Column> usualColumn(std::string_view header) {
  const NamedColumn named = splitUnit(header);
  std::optional<Column> column = columnOfName(named.name, named.unit);
  if (column) column->name = std::string(trimmed(header));
  return column;
}

std::optional<Column> mappedColumn(std::string_view header, std::string_view target) {
  std::optional<Column> column = columnOfName(target, splitUnit(header).unit);
  if (column) column->name = std::string(trimmed(header));
  return column;
}

std::string keptUnit(history::Sign sign, std::string_view unit) {
  unit = trimmed(unit);
  std::string lower;
  for (const char c : unit) lower += lowerAscii(c);
  for (const UnitSpelling& spelling : kUnitSpellings) {
    if (spelling.sign == sign && lower == spelling.written) return std::string(spelling.kept);
  }
  if (sameName(unit, history::describe(sign).unit)) return "";
  return std::string(unit);
}

}  // namespace kov::imports
