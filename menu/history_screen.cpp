#include "menu/history_screen.h"

#include <optional>

#include "core/list_cursor.h"
#include "history/history_check.h"
#include "history/history_store.h"
#include "history/keeping.h"
#include "history/reading_statistics.h"
#include "menu/history_colours.h"
#include "menu/history_detail.h"
#include "menu/history_export.h"
#include "menu/history_report.h"
#include "menu/history_table.h"
#include "menu/import_dialog.h"
#include "menu/import_files.h"
#include "menu/import_steps.h"
#include "menu/key_table.h"
#include "menu/menu_screen.h"
#include "menu/reading_window.h"
#include "menu/trend_screen.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace kov {
namespace {

using history::HistoryError;
using history::HistoryStore;
using history::Reading;

constexpr auto kVisibleLines = static_cast<std::size_t>(kListLines);

enum class TableAction { Leave, Scroll, Trends, Export, Import, Remove, Report };
constexpr KeyRow<TableAction> kTableKeys[] = {
    {plainKey(keys::kEsc), TableAction::Leave, "Esc-Prev Menu", 2},
    {kListKeys, TableAction::Scroll, "↑↓-Scroll", 17},
    {letterKey('T'), TableAction::Trends, "T-Trends", 28},
    {letterKey('E'), TableAction::Export, "E-Export", 38},
    {letterKey('I'), TableAction::Import, "I-Import", 48},
    {extendedKey(keys::kDelete), TableAction::Remove, "Del-Remove", 58},
};
// Only where the build can make the report.
constexpr KeyRow<TableAction> kReportKey{letterKey('R'), TableAction::Report, "R-Report", 70};

std::vector<KeyRow<TableAction>> tableKeys() {
  std::vector<KeyRow<TableAction>> rows(std::begin(kTableKeys), std::end(kTableKeys));
  if (historyReportAvailable()) rows.push_back(kReportKey);
  return rows;
}

// The confirmation before a reading goes.
constexpr int kBoxRow = 9;
constexpr int kBoxCol = 18;
constexpr int kBoxWidth = 44;
constexpr PanelLine kRemoveBox[] = {
    {'a', "╔══════════════════════════════════════════╗"},
    {'a', "║                                          ║"},
    {'b', "║                                          ║"},
    {'a', "║   It leaves the history for good.        ║"},
    {'a', "║                                          ║"},
    {'a', "╚══════════════════════════════════════════╝"},
};
constexpr int kBoxHeight = static_cast<int>(std::size(kRemoveBox));

// The table reads only the readings on its lines; the cursor counts them all.
struct HistoryView {
  HistoryStore store;
  history::MemberIdentity member;
  ReadingWindow lines;
  ListCursor cursor{0, kVisibleLines, ListEnds::Stop};
  std::filesystem::path memberFile;
};

// The words for a failure of the history. One that may mean damage is
// followed by a check of the file: a damaged one is moved aside, and the
// screen goes on with a new one that holds kov.db2's logs.
std::string problemOf(HistoryView& view, const HistoryError& error) {
  if (!error.mayBeDamage()) return error.what();
  try {
    const auto aside = history::checkAfterFailure(view.memberFile);
    if (!aside) return error.what();
    view.store = HistoryStore::open(history::historyFileBeside(view.memberFile));
    view.lines.clear();
    view.cursor.resize(0);
    view.store.takeInMembers(MemberFile(view.memberFile, "kov.db2").readAll());
    view.cursor.resize(view.store.readingCount(view.member));
    return history::movedAsideText(*aside);
  } catch (const HistoryError& again) {
    return again.what();
  } catch (const SuiteError& failure) {
    return "The latest logs were not taken in - " + failure.fullText();
  }
}

std::string keyHelp() {
  return keyHelpLine<TableAction>(tableKeys());
}

void drawLine(MenuState& state, const HistoryView& view, std::size_t line) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  const MenuColours colours = menuColours(suite);
  const int row = kListFirstRow + static_cast<int>(line);
  const std::size_t index = view.cursor.top() + line;
  const Reading* held = view.lines.at(index);
  if (!held) {
    setColour(suite, colours.panel);
    std::string text(kHistoryLineWidth, ' ');
    if (line == 0 && view.cursor.empty())
      text = centred("No readings yet: each log saved in the vital signs log adds them", kHistoryLineWidth);
    screen.writeBytesAt(row, kListCol + 1, text);
    return;
  }
  const Reading& reading = *held;
  setColour(suite, index == view.cursor.pointed() ? colours.bar : colours.panel);
  screen.writeBytesAt(row, kListCol + 1, historyLine(reading, state.suiteSettings.units));
  if (const auto category = history::categoryOf(reading)) {
    setColour(suite, historyColour(suite, roleOf(*category)));
    screen.writeBytesAt(row, kListCol + 1 + static_cast<int>(kCategoryOffset),
                        fitted(categoryName(*category), kCategoryWidth));
  }
}

// Reads the readings the lines show, when they are not held yet. Returns
// what failed, if anything.
std::optional<std::string> readLines(HistoryView& view) {
  std::optional<std::string> problem;
  // Once more after a failure: a damaged file moved aside leaves a new one
  // whose lines can be read.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      view.lines.show(view.store, view.member, view.cursor.top(), kVisibleLines, view.cursor.count());
      return problem;
    } catch (const HistoryError& error) {
      view.lines.clear();
      if (!problem) problem = problemOf(view, error);
    }
  }
  return problem;
}

void drawLines(MenuState& state, HistoryView& view) {
  const std::optional<std::string> problem = readLines(view);
  for (std::size_t line = 0; line < kVisibleLines; ++line) drawLine(state, view, line);
  Suite& suite = state.suite;
  drawListBottom(suite);
  drawReadingDetail(state, view.cursor.empty() ? nullptr : view.lines.at(view.cursor.pointed()));
  if (problem) showRefusal(state, *problem);
  if (view.cursor.empty()) return;
  const std::string count =
      " " + std::to_string(view.cursor.pointed() + 1) + " of " + std::to_string(view.cursor.count()) + " ";
  suite.screen().writeBytesAt(kListBottomRow, kListCol + 60 - static_cast<int>(count.size()) / 2, count);
}

// The units of the columns, on the rule under their names.
void drawHeadingUnits(MenuState& state) {
  constexpr char kRule = '\xC4';  // ─
  setColour(state.suite, menuColours(state.suite).panel);
  state.suite.screen().writeBytesAt(kListFrameRow + 2, kListCol + 1,
                                    historyHeadingUnits(state.suiteSettings.units, kRule));
}

void drawTable(MenuState& state, HistoryView& view) {
  Suite& suite = state.suite;
  drawMenuScreen(state, "History");
  drawKeyHelp(suite, keyHelp());
  drawListFrame(suite, " History of readings ", kListCol + 29, historyHeading());
  drawHeadingUnits(state);
  drawLines(state, view);
}

// Logs saved since the menu started, or by an older copy of the suite, are
// taken in first, so that nothing the member logged is missing. Returns
// what failed, if anything.
std::optional<std::string> takeInLogs(MenuState& state, HistoryView& view) {
  try {
    view.store.takeInMembers(state.suite.memberFile().readAll());
  } catch (const SuiteError& error) {
    return "The latest logs were not taken in - " + error.fullText();
  } catch (const HistoryError& error) {
    return problemOf(view, error);
  }
  return std::nullopt;
}

// Counts the member's readings anew; the pointer stays on its line. What
// the lines held is read again unless only `dropped` left.
std::optional<std::string> recount(HistoryView& view, std::optional<std::size_t> dropped = std::nullopt) {
  const std::size_t before = view.cursor.count();
  std::size_t count = 0;
  try {
    count = view.store.readingCount(view.member);
  } catch (const HistoryError& error) {
    return problemOf(view, error);
  }
  if (dropped && count + 1 == before)
    view.lines.drop(*dropped);
  else
    view.lines.clear();
  view.cursor.resize(count);
  return std::nullopt;
}

enum class Removal { Removed, Kept, AlreadyGone, Failed };

bool confirmRemoval(MenuState& state, const Reading& reading) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  const MenuColours colours = menuColours(suite);
  // The box with its shadow, and row 25, are put back when it closes.
  const SavedCells covered = screen.save(kBoxRow, kBoxCol, kBoxWidth + 2, kBoxHeight + 1);
  const SavedCells keyHelpRow = screen.save(25, 1, Screen::kCols, 1);
  setColour(suite, colours.titleLine);
  clearKeyHelp(screen);
  drawShadow(screen, kBoxRow, kBoxCol, kBoxWidth, kBoxHeight);
  drawPanel(suite, kBoxRow, kBoxCol, kRemoveBox, {.a = colours.panel, .b = colours.heading});
  setColour(suite, colours.heading);
  screen.writeBytesAt(kBoxRow + 2, kBoxCol + 4, fitted("Remove the reading of " + reading.date + "?", 38));
  const int bottom = kBoxRow + kBoxHeight - 1;
  screen.writeAt(bottom, kBoxCol + 4, "[Esc-Keep]");
  screen.writeAt(bottom, kBoxCol + 26, "[");
  screen.write(kEnterArrow);
  screen.write(" Remove]");
  bool yes = false;
  for (;;) {
    const unsigned char code = keys::code(readKey(suite));
    if (code == keys::kEnter || code == 'y' || code == 'Y') {
      yes = true;
      break;
    }
    if (code == keys::kEsc || code == 'n' || code == 'N') break;
  }
  screen.restore(covered);
  screen.restore(keyHelpRow);
  return yes;
}

Removal removePointed(MenuState& state, HistoryView& view) {
  const Reading* pointed = view.lines.at(view.cursor.pointed());
  if (!pointed) return Removal::Failed;
  const Reading reading = *pointed;
  if (!confirmRemoval(state, reading)) return Removal::Kept;
  try {
    if (!view.store.removeReading(view.member, reading.id)) return Removal::AlreadyGone;
  } catch (const HistoryError& error) {
    showRefusal(state, "Not removed - " + problemOf(view, error));
    return Removal::Failed;
  }
  return Removal::Removed;
}

ExportResult exportReadings(MenuState& state, HistoryView& view) {
  if (const auto problem = takeInLogs(state, view)) return {ExportResult::Outcome::Failed, "", *problem};
  if (const auto problem = recount(view)) return {ExportResult::Outcome::Failed, "", *problem};
  const std::filesystem::path folder = state.suite.dataPath("kov.db2").parent_path();
  try {
    return exportHistory(folder, view.member.recordNumber, view.member.lastName, todayIsoDate(), view.store,
                         view.member, state.suiteSettings.units);
  } catch (const HistoryError& error) {
    return {ExportResult::Outcome::Failed, "", problemOf(view, error)};
  }
}

void runReport(MenuState& state, const HistoryView& view) {
  const HistoryReportRequest request{state.suite.dataPath("kov.db2").parent_path(), view.member,
                                     state.suiteSettings.units};
  const HistoryReportResult result = makeHistoryReport(request);
  switch (result.outcome) {
    case HistoryReportResult::Outcome::NotAvailable:
      break;
    case HistoryReportResult::Outcome::Written:
      showNotice(state, "Report saved as " + result.fileName);
      break;
    case HistoryReportResult::Outcome::Failed:
      showRefusal(state, "No report - " + result.problem);
      break;
  }
}

std::optional<HistoryView> openHistory(MenuState& state) {
  const auto file = history::historyFileBeside(state.suite.dataPath("kov.db2"));
  try {
    HistoryView view{HistoryStore::open(file),
                     history::identityOf(state.current, state.member(state.current)),
                     {},
                     ListCursor(0, kVisibleLines, ListEnds::Stop),
                     state.suite.dataPath("kov.db2")};
    return view;
  } catch (const HistoryError& error) {
    showRefusal(state, "History not shown - " + std::string(error.what()));
    return std::nullopt;
  }
}

// The Import dialog; the table shows what it brought in, and the notice
// row what it did.
void importInto(MenuState& state, HistoryView& view) {
  const std::filesystem::path folder = state.suite.dataPath("kov.db2").parent_path();
  const ImportDialogEnd end =
      runImportDialog(state, importCandidates(importFolders(folder)), importerSteps(view.store, folder));
  const std::optional<std::string> problem = recount(view);
  drawTable(state, view);
  if (problem) {
    showRefusal(state, *problem);
  } else if (end.summary) {
    const int member = end.choice->member;
    showNotice(state, importNotice(*end.summary) +
                          (member == state.current ? "" : " for " + shownName(state.member(member))));
  }
}

// The trends draw every reading of the member: they are read for them.
void showTrends(MenuState& state, HistoryView& view) {
  std::vector<Reading> oldestFirst;
  try {
    oldestFirst = view.store.readings(view.member);
  } catch (const HistoryError& error) {
    const std::string problem = problemOf(view, error);
    drawTable(state, view);
    showRefusal(state, problem);
    return;
  }
  runTrends(state, oldestFirst);
  drawTable(state, view);
}

void removeReading(MenuState& state, HistoryView& view) {
  if (view.cursor.empty()) {
    showRefusal(state, "No reading to remove");
    return;
  }
  const std::size_t pointed = view.cursor.pointed();
  const Removal removal = removePointed(state, view);
  if (removal == Removal::Kept || removal == Removal::Failed) return;
  if (const auto problem = recount(view, pointed)) {
    drawTable(state, view);
    showRefusal(state, *problem);
    return;
  }
  drawLines(state, view);
  showNotice(state, removal == Removal::Removed ? "Reading removed" : "That reading was already removed");
}

void exportTable(MenuState& state, HistoryView& view) {
  const ExportResult result = exportReadings(state, view);
  drawTable(state, view);
  if (result.outcome == ExportResult::Outcome::Written)
    showNotice(state, "Saved as " + result.fileName + " (" + std::to_string(result.readings) +
                          (result.readings == 1 ? " reading)" : " readings)"));
  else
    showRefusal(state, "Not exported - " + result.problem);
}

void act(MenuState& state, HistoryView& view, TableAction action) {
  switch (action) {
    case TableAction::Leave:
    case TableAction::Scroll:
      return;  // the table's loop and its cursor
    case TableAction::Trends:
      showTrends(state, view);
      return;
    case TableAction::Export:
      exportTable(state, view);
      return;
    case TableAction::Import:
      importInto(state, view);
      return;
    case TableAction::Remove:
      removeReading(state, view);
      return;
    case TableAction::Report:
      runReport(state, view);
      return;
  }
}

}  // namespace

void runHistory(MenuState& state) {
  if (state.current == 0) {
    showRefusal(state, "Choose a member first: Members");
    return;
  }
  std::optional<HistoryView> opened = openHistory(state);
  if (!opened) return;
  HistoryView& view = *opened;
  std::optional<std::string> problem = takeInLogs(state, view);
  if (const auto failed = recount(view)) problem = failed;
  drawTable(state, view);
  if (problem)
    showRefusal(state, *problem);
  else if (const auto& aside = view.store.movedAside())
    showRefusal(state, history::movedAsideText(*aside));
  const std::vector<KeyRow<TableAction>> keysTaken = tableKeys();
  for (;;) {
    const std::string key = readKey(state.suite);
    clearNotice(state);
    const ListMove move = view.cursor.apply(key);
    if (move == ListMove::Moved) drawLines(state, view);
    if (move != ListMove::NotAListKey) continue;
    const auto action = actionOf<TableAction>(keysTaken, key);
    if (action == TableAction::Leave) return;
    if (action) act(state, view, *action);
  }
}

}  // namespace kov
