#include "menu/history_screen.h"

#include <optional>

#include "core/list_cursor.h"
#include "core/local_time.h"
#include "history/history_check.h"
#include "history/history_store.h"
#include "history/keeping.h"
#include "history/period.h"
#include "history/reading_statistics.h"
#include "menu/averages_view.h"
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
#include "menu/reading_checks.h"
#include "menu/reading_form.h"
#include "menu/reading_window.h"
#include "menu/saved_notice.h"
#include "menu/trend_screen.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace kov {
namespace {

using history::HistoryError;
using history::HistoryStore;
using history::Reading;

constexpr auto kVisibleLines = static_cast<std::size_t>(kListLines);

enum class TableAction { Leave, Scroll, Edit, Trends, Export, Import, Remove, Report, Period, Averages };
// The row is full: the list keys go without a label, as every list's do.
constexpr KeyRow<TableAction> kTableKeys[] = {
    {plainKey(keys::kEsc), TableAction::Leave, "Esc-Back", 1},
    {kListKeys, TableAction::Scroll, ""},
    {plainKey(keys::kEnter), TableAction::Edit, "◄─┘-Edit", 10},
    {letterKey('P'), TableAction::Period, "P-Period", 19},
    {letterKey('A'), TableAction::Averages, "A-Averages", 28},
    {letterKey('T'), TableAction::Trends, "T-Trends", 39},
    {letterKey('E'), TableAction::Export, "E-CSV", 48},
    {letterKey('I'), TableAction::Import, "I-Import", 54},
    {extendedKey(keys::kDelete), TableAction::Remove, "Del-Remove", 63},
};
// Only where the build can make the report.
constexpr KeyRow<TableAction> kReportKey{letterKey('R'), TableAction::Report, "R-PDF", 74};

std::vector<KeyRow<TableAction>> tableKeys() {
  std::vector<KeyRow<TableAction>> rows(std::begin(kTableKeys), std::end(kTableKeys));
  if (historyReportAvailable()) rows.push_back(kReportKey);
  return rows;
}

// The periods P goes through, in turn, after the whole history.
constexpr history::PeriodLength kScreenPeriods[] = {
    {12, history::PeriodLength::Unit::Months},
    {90, history::PeriodLength::Unit::Days},
    {30, history::PeriodLength::Unit::Days},
};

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
  // Today as the screen opened: the periods' days stay put while it is open.
  std::chrono::year_month_day today;
  history::Period period;
  std::size_t periodStep = 0;  // 0: the whole history, else kScreenPeriods[step - 1]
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
    view.cursor.resize(view.store.readingCount(view.member, view.period));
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
    if (line == 0 && view.cursor.empty() && view.period.whole())
      text = centred("No readings yet: each log saved in the vital signs log adds them", kHistoryLineWidth);
    else if (line == 0 && view.cursor.empty())
      text = centred("No readings in this period: P shows another", kHistoryLineWidth);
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
      view.lines.show(view.store, view.member, view.cursor.top(), kVisibleLines, view.cursor.count(),
                      view.period);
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
  // The whole history keeps its title where it stood; a period is named.
  drawListFrame(suite, view.period.whole() ? " History of readings " : "", kListCol + 29, historyHeading());
  if (!view.period.whole()) drawListTitle(suite, " History: " + view.period.name() + " ");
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
    count = view.store.readingCount(view.member, view.period);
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

// Removed and AlreadyGone both mean that the table is out of date and has to be loaded again. Kept
// and Failed leave it as it is.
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
  // Starting 4 cells in, 38 cells end at offset 41, clear of the right border at offset 43.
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
    // Other keys are ignored and the box stays open until it gets a clear answer.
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
                         view.member, view.period, state.suiteSettings.units);
  } catch (const HistoryError& error) {
    return {ExportResult::Outcome::Failed, "", problemOf(view, error)};
  }
}

void runReport(MenuState& state, const HistoryView& view) {
  const HistoryReportRequest request{state.suite.dataPath("kov.db2").parent_path(), view.member, view.period,
                                     state.suiteSettings.units};
  const HistoryReportResult result = makeHistoryReport(request);
  switch (result.outcome) {
    case HistoryReportResult::Outcome::NotAvailable:
      break;
    case HistoryReportResult::Outcome::Written:
      showNotice(state, savedNotice("Report saved as", result.fileName, request.folder));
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
                     state.suite.dataPath("kov.db2"),
                     localDate(),
                     {},
                     0};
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

// The trends and the averages draw every reading of the period: they are
// read for them. Nothing, with the table and the reason shown, when they
// cannot be.
std::optional<std::vector<Reading>> periodReadings(MenuState& state, HistoryView& view) {
  try {
    return view.store.readings(view.member, view.period);
  } catch (const HistoryError& error) {
    const std::string problem = problemOf(view, error);
    drawTable(state, view);
    showRefusal(state, problem);
    return std::nullopt;
  }
}

void showTrends(MenuState& state, HistoryView& view) {
  const auto oldestFirst = periodReadings(state, view);
  if (!oldestFirst) return;
  runTrends(state, *oldestFirst, view.period.whole() ? "" : view.period.name());
  drawTable(state, view);
}

void showAverages(MenuState& state, HistoryView& view) {
  const auto oldestFirst = periodReadings(state, view);
  if (!oldestFirst) return;
  runAverages(state, *oldestFirst, view.period);
  drawTable(state, view);
}

// P: the next period in turn; the list starts again at its newest reading.
void nextPeriod(MenuState& state, HistoryView& view) {
  view.periodStep = (view.periodStep + 1) % (std::size(kScreenPeriods) + 1);
  view.period = view.periodStep == 0 ? history::Period()
                                     : history::Period::last(kScreenPeriods[view.periodStep - 1], view.today);
  view.lines.clear();
  view.cursor = ListCursor(0, kVisibleLines, ListEnds::Stop);
  const std::optional<std::string> problem = recount(view);
  drawTable(state, view);
  if (problem) showRefusal(state, *problem);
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

// The bar goes with the reading to its place (a corrected date moves it).
void followReading(HistoryView& view, std::int64_t id) {
  try {
    if (const std::optional<std::size_t> place = view.store.placeOf(view.member, id, view.period))
      view.cursor.pointAt(*place);
  } catch (const HistoryError&) {
    // The bar stays where it was; the table's reading says what failed.
  }
}

// Stores the correction; what failed, if anything.
std::optional<std::string> storeCorrection(HistoryView& view, std::int64_t id, const Reading& corrected) {
  try {
    if (!view.store.updateReading(view.member, id, corrected)) return "That reading was removed meanwhile";
  } catch (const HistoryError& error) {
    return "Not corrected - " + problemOf(view, error);
  }
  return std::nullopt;
}

// The pointed reading corrected in the form; the table shows it as kept.
void editReading(MenuState& state, HistoryView& view) {
  const Reading* pointed = view.cursor.empty() ? nullptr : view.lines.at(view.cursor.pointed());
  if (!pointed) {
    showRefusal(state, "No reading to correct");
    return;
  }
  const Reading before = *pointed;
  const std::optional<Reading> edited = runReadingForm(state, before);
  if (!edited || !changesReading(before, *edited)) {
    drawTable(state, view);
    if (edited) showNotice(state, "Nothing changed: the reading is as it was");
    return;
  }
  std::optional<std::string> problem = storeCorrection(view, before.id, *edited);
  if (const auto failed = recount(view)) problem = failed;
  followReading(view, before.id);
  drawTable(state, view);
  if (problem)
    showRefusal(state, *problem);
  else
    showNotice(state, "Reading corrected");
}

void exportTable(MenuState& state, HistoryView& view) {
  const ExportResult result = exportReadings(state, view);
  drawTable(state, view);
  if (result.outcome == ExportResult::Outcome::Written)
    showNotice(state, savedNotice("Saved as", result.fileName, state.suite.dataPath("kov.db2").parent_path(),
                                  " (" + std::to_string(result.readings) +
                                      (result.readings == 1 ? " reading)" : " readings)")));
  else
    showRefusal(state, "Not exported - " + result.problem);
}

void act(MenuState& state, HistoryView& view, TableAction action) {
  switch (action) {
    case TableAction::Leave:
    case TableAction::Scroll:
      return;  // the table's loop and its cursor
    case TableAction::Edit:
      editReading(state, view);
      return;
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
    case TableAction::Period:
      nextPeriod(state, view);
      return;
    case TableAction::Averages:
      showAverages(state, view);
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
