#pragma once
// What a header's column names mean: the usual names of each sign and of
// the date, time and note columns (English and German), and the unit a
// name carries ("SYS(mmHg)", "Weight (kg)", "Gewicht [kg]").
#include <optional>
#include <string>
#include <string_view>

#include "imports/format.h"

namespace kov::imports {

char lowerAscii(char c);
// Equal but for the case of ASCII letters.
bool sameName(std::string_view a, std::string_view b);
// `name` without `prefix` in front (matched without case), blanks around it removed.
std::string_view withoutPrefix(std::string_view name, std::string_view prefix);

// A column name split into its words and the unit in brackets after them.
struct NamedColumn {
  std::string name;  // "SYS"
  std::string unit;  // "mmHg"; empty when the name carries none
};
NamedColumn splitUnit(std::string_view header);

// The column a header name usually stands for (its unit read from the name),
// or nothing for a name none of the usual ones is.
std::optional<Column> usualColumn(std::string_view header);
// The column `target` of --map names: a sign's CSV column name (or one of
// its usual names), or date, time, datetime, note.
std::optional<Column> mappedColumn(std::string_view header, std::string_view target);

// The unit as the history keeps it: "" for the sign's own ("mmHg", "bpm",
// "lbs", "mg/dL", ...), "kg", "mmol/L"; any other unit as written.
std::string keptUnit(history::Sign sign, std::string_view unit);

}  // namespace kov::imports
