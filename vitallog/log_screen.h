#pragma once
// The log screen: header line, key-help line, the fixed form of nine entry
// lines, the title, and the entries shown in their fields. Pop-ups over it
// save the cells they cover and put them back.
#include <string_view>

#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

inline constexpr int kLogFormFirstRow = 2;
inline constexpr int kLogFormLastRow = 24;

void writeLogHeaderLine(Suite& suite);
void writeLogKeyHelp(Suite& suite);
// Rows `first` to `last` of the form.
void writeLogFormRows(Suite& suite, int first, int last);
// `title` at column `col` of row 3, then at column 43 the title-line label
// and the member's name.
void writeTitleLine(Suite& suite, int col, std::string_view title);
// "Vital Signs Log  - " with the label and the name.
void writeLogTitle(Suite& suite);

// All nine entries with the dashes between month, day and year.
void showEntries(Suite& suite, const LogTable& table);

// The whole screen, once at the start: loads the table from the member record.
void drawLogScreen(Suite& suite, LogState& state);
// The whole screen again, from the table as it stands.
void redrawLogScreen(Suite& suite, const LogState& state);

}  // namespace kov
