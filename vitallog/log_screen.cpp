/*
 * Paints the log screen in layers: the header and key help, then the empty form, then the title
 * and the entries on top of it. The form comes from a constant table of rows, so any part of it
 * can be repainted without the rest. Each writer sets its own colour before it writes, so the
 * writers can be called singly. drawLogScreen also loads the table from the member record, while
 * redrawLogScreen shows the table in memory.
 */
#include "vitallog/log_screen.h"

#include <array>

#include "core/screen_kit.h"
#include "vitallog/log_colours.h"
#include "vitallog/log_storage.h"

namespace kov {
namespace {

constexpr std::string_view kHeaderLine =
    "  F1-Help                                                           F2-Options  ";
constexpr std::string_view kKeyHelp =
    "  Esc-Prev Menu            Enter, Left, Right, Up, Down, Tab    (Ctrl+S = Save) ";

// This line and the rule line alternate in the form, which puts the nine entry lines on the odd
// rows 7 to 23. The entry rows and field columns used elsewhere have to agree with this layout.
constexpr std::string_view kEntryLine =
    "   ║           │    │       │      │        │         │           │            ║";
constexpr std::string_view kRuleLine =
    "   ╟───────────┼────┼───────┼──────┼────────┼─────────┼───────────┼────────────╢";

// Rows 2 to 24, each with the colour key of its line.
constexpr std::array<PanelLine, kLogFormLastRow - kLogFormFirstRow + 1> kLogForm = {{
    {'b', "   ╔═══════════════════════════════════════════════════════════════════════════╗"},
    {'b', "   ║                                                                           ║"},
    {'b', "   ╠═══════════╤════╤═══════╤══════╤════════╤═════════╤═══════════╤════════════╣"},
    {'b', "   ║    Date   │Age │Weight │Pulse │Systolic│Diastolic│Cholesterol│Triglyceride║"},
    {'b', "   ╠═══════════╪════╪═══════╪══════╪════════╪═════════╪═══════════╪════════════╣"},
    {'b', kEntryLine},
    {'b', kRuleLine},
    {'b', kEntryLine},
    {'b', kRuleLine},
    {'b', kEntryLine},
    {'b', kRuleLine},
    {'b', kEntryLine},
    {'b', kRuleLine},
    {'b', kEntryLine},
    {'b', kRuleLine},
    {'b', kEntryLine},
    {'b', kRuleLine},
    {'b', kEntryLine},
    {'b', kRuleLine},
    {'b', kEntryLine},
    {'b', kRuleLine},
    {'b', kEntryLine},
    {'b', "   ╚═══════════╧════╧═══════╧══════╧════════╧═════════╧═══════════╧════════════╝"},
}};

PanelColours logScreenColours(const Suite& suite) {
  const ColourPair form = colourOf(suite, kLogColours.form);
  return {colourOf(suite, kLogColours.formTop), form, form, form, colourOf(suite, kLogColours.field)};
}

void writeField(Suite& suite, const LogEntry& entry, int row, int field) {
  // The field's text is stored as bytes and goes out through the byte writer, unlike the literals
  // of this screen.
  suite.screen().writeBytesAt(row, logField(field).column, entry.field(field));
}

}  // namespace

void writeLogHeaderLine(Suite& suite) {
  setColour(suite, kLogColours.bar);
  suite.screen().writeAt(1, 1, kHeaderLine);
}

void writeLogKeyHelp(Suite& suite) {
  setColour(suite, kLogColours.bar);
  writeKeyHelp(suite.screen(), kKeyHelp);
}

void writeLogFormRows(Suite& suite, int first, int last) {
  const PanelColours colours = logScreenColours(suite);
  for (int row = first; row <= last; ++row) {
    // Row 2 is index 0, so row 7, the first entry line, is index 5. A row outside 2 to 24 makes
    // at() throw. Repainted rows come back empty, so the title or the entries on them must be
    // written again.
    const PanelLine& line = kLogForm.at(static_cast<std::size_t>(row - kLogFormFirstRow));
    // A key without a colour keeps the colour already set.
    if (const auto pair = colours.forKey(line.key)) setColour(suite, *pair);
    suite.screen().writeAt(row, 1, line.text);
  }
}

void writeTitleLine(Suite& suite, int col, std::string_view title) {
  Screen& screen = suite.screen();
  setColour(suite, kLogColours.field);
  screen.writeAt(3, col, title);
  screen.writeAt(3, 43, suite.titleLabel());
  // The name is written with no position of its own and follows straight after the label, so
  // nothing may move the cursor between these two writes.
  screen.writeBytes(suite.memberEntry.name);
}

void writeLogTitle(Suite& suite) {
  writeTitleLine(suite, 23, "Vital Signs Log  - ");
}

void showEntries(Suite& suite, const LogTable& table) {
  Screen& screen = suite.screen();
  const ColourPair fields = colourOf(suite, kLogColours.field);
  const ColourPair dashes = colourOf(suite, kLogColours.form);
  for (int k = 1; k <= kLogEntryCount; ++k) {
    const int row = entryRow(k);
    const LogEntry& entry = table.entry(k);
    setColour(suite, fields);
    writeField(suite, entry, row, log_field::kMonth);
    setColour(suite, dashes);
    // The dashes at columns 8 and 11 leave columns 9 and 10 for the day. They belong to the form
    // by colour, hence the switching back and forth.
    screen.writeAt(row, 8, "-");
    setColour(suite, fields);
    writeField(suite, entry, row, log_field::kDay);
    setColour(suite, dashes);
    screen.writeAt(row, 11, "-");
    setColour(suite, fields);
    // The year and all later fields share the colour set just before and need no more switches.
    for (int f = log_field::kYear; f <= kLogFieldCount; ++f) writeField(suite, entry, row, f);
  }
}

void drawLogScreen(Suite& suite, LogState& state) {
  // This replaces the table, so changes not yet stored would be lost; the two flags in the state
  // are left as they are.
  state.table = loadLog(suite.record);
  redrawLogScreen(suite, state);
}

void redrawLogScreen(Suite& suite, const LogState& state) {
  suite.screen().showCursor(false);
  writeLogHeaderLine(suite);
  writeLogKeyHelp(suite);
  // The form rows must come before the title and the entries, since they would blank both.
  writeLogFormRows(suite, kLogFormFirstRow, kLogFormLastRow);
  writeLogTitle(suite);
  showEntries(suite, state.table);
}

}  // namespace kov
