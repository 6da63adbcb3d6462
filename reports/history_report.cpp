#include "reports/history_report.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <span>

#include "core/files.h"
#include "history/calendar_day.h"
#include "history/reading_statistics.h"
#include "history/signs.h"
#include "platform/cp437.h"
#include "reports/pdf_canvas.h"
#include "reports/report_averages.h"
#include "reports/report_style.h"
#include "reports/time_chart.h"

namespace kov::reports {
namespace {

using history::HistorySummary;
using history::Reading;
using history::Sign;
using history::SignSummary;

// The page: margins all round, the footer inside the bottom one.
constexpr double kMargin = 42;
constexpr double kFooterHeight = 22;
constexpr double kFooterDrop = 6;  // the footer's text below the bottom margin's edge
constexpr double kFooterRuleGap = 3;
constexpr double kFooterRuleWidth = 0.4;

// Steps down the page, from the top of one line to the top of the next.
constexpr double kTitleStep = 26;
constexpr double kTitleDateDrop = 4;  // "Made on" sits on the title's line
constexpr double kHeadingStep = 18;
constexpr double kLineStep = 14;
constexpr double kSummaryRowStep = 13;
constexpr double kSectionGap = 10;  // before the summary
constexpr double kCategoryGap = 8;  // between the summary's rows and its categories
constexpr double kSectionEnd = 20;  // after the categories

// The summary's figures, each standing right at `kFigurePad` before its
// edge; the edges from the left margin.
constexpr double kFigurePad = 4;
constexpr double kLatestEdge = 245;
constexpr double kAverageEdge = 305;
constexpr double kLowestEdge = 365;
constexpr double kHighestEdge = 425;
constexpr double kReadingsEdge = 480;
// With the whole history's average beside the period's, the columns after
// it stand further right.
constexpr double kWholeLatestEdge = 235;
constexpr double kWholePeriodEdge = 290;
constexpr double kWholeAverageEdge = 365;
constexpr double kWholeLowestEdge = 408;
constexpr double kWholeHighestEdge = 454;
constexpr double kWholeReadingsEdge = 508;

// The charts: one above the next, a date tick for each so many points.
constexpr double kChartGap = 14;
constexpr double kDateTickSpacing = 62;
constexpr int kFewestDateTicks = 2;

// The table of readings.
constexpr double kRowHeight = 12.5;
constexpr double kTableHeaderHeight = 46;  // title, headings, their units and the gap
constexpr double kTableTitleStep = 22;
constexpr double kTableHeadingGap = 2;
constexpr double kTableUnitsStep = 9.5;  // the units' line under the headings
// A unit longer than this ("beats a minute") would run into the next
// column; its heading says it well enough.
constexpr std::size_t kLongestColumnUnit = 6;
constexpr double kStripeOverhang = 2;  // each side of the text
constexpr double kStripeRaise = 1.5;
constexpr double kStripeGrey = 0.93;
constexpr double kFootnoteDrop = 4;
constexpr double kNoteIndent = 12;  // a reading's note, under its date
// Where each sign's column ends, by Sign, and where the category starts;
// from the left margin, where the date starts.
constexpr std::array<double, history::kSignCount> kSignColumnEdges{100, 150, 195, 250, 305, 365, 428};
constexpr double kCategoryColumn = 440;

// The signs charted with the summary, under the blood pressure, and those
// charted on a page of their own.
constexpr std::array<Sign, 2> kFirstPageCharts{history::kBloodPressure.high, history::kBloodPressure.low};
constexpr std::array<Sign, 4> kSecondPageCharts{Sign::Pulse, Sign::Weight, Sign::Cholesterol,
                                                Sign::Triglyceride};

const Font kTitleFont{.size = 16, .bold = true};
const Font kNameFont{.size = 12, .bold = true};
const Font kHeadingFont{.size = 11, .bold = true};
const Font kBody{.size = 9};
const Font kBodyBold{.size = 9, .bold = true};
const Font kSmall{.size = 7.5};
const Font kTableFont{.size = 8};
const Font kTableBold{.size = 8, .bold = true};

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string sexText(char letter) {
  if (letter == 'm' || letter == 'M') return "Male";
  if (letter == 'f' || letter == 'F') return "Female";
  return "not given";
}

std::string heightText(const MemberRecord& member) {
  // One positive part is enough to show a height: 6 and 0 give "6 ft 0 in".
  if (member.heightFeet() <= 0 && member.heightInches() <= 0) return "not given";
  return std::to_string(member.heightFeet()) + " ft " + std::to_string(member.heightInches()) + " in";
}

// Everything each page needs to know of the whole.
struct Layout {
  const MemberRecord& member;
  std::string name;
  const std::vector<Reading>& readings;
  std::string madeOn;
  const ReportPeriod& period;
  const history::DisplayUnits& units;
  // This and the two other defaults are placeholders until historyReportPdf sets them, which it
  // must do before drawing the first page.
  int rowsPerPage = 1;
  bool charts = false;
  int pages = 1;
};

void drawFooter(PdfCanvas& canvas, const Layout& layout, int page) {
  const double top = canvas.paper().height - kMargin + kFooterDrop;
  cairo_t* cr = canvas.cr();
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kFooterRuleWidth);
  cairo_move_to(cr, kMargin, top - kFooterRuleGap);
  cairo_line_to(cr, canvas.paper().width - kMargin, top - kFooterRuleGap);
  cairo_stroke(cr);
  // The period on every page, so a page read alone still says what it covers.
  canvas.text(layout.name + " \u00B7 health history \u00B7 " + layout.period.period.name() + " \u00B7 made " +
                  layout.madeOn,
              kMargin, top, kSmall);
  canvas.text("page " + std::to_string(page) + " of " + std::to_string(layout.pages),
              canvas.paper().width - kMargin, top, kSmall, Align::Right);
}

// A figure standing right at the column that ends `edge` past the margin.
void drawFigure(PdfCanvas& canvas, const std::string& text, double edge, double top, const Font& font) {
  canvas.text(text, kMargin + edge - kFigurePad, top, font, Align::Right);
}

// Where the summary's figures stand: further right past the average when
// the whole history's stands beside it.
struct SummaryEdges {
  double latest = kLatestEdge, average = kAverageEdge, lowest = kLowestEdge, highest = kHighestEdge,
         readings = kReadingsEdge;
  std::optional<double> whole;
};
SummaryEdges summaryEdges(bool whole) {
  if (!whole) return {};
  return {kWholeLatestEdge,  kWholePeriodEdge,   kWholeLowestEdge,
          kWholeHighestEdge, kWholeReadingsEdge, kWholeAverageEdge};
}

void drawSummaryRow(PdfCanvas& canvas, const history::SignInfo& info, const SignSummary& sign,
                    const SummaryEdges& edges, const std::optional<history::Mean>& whole, double top,
                    const history::DisplayUnits& units) {
  canvas.text(history::nameWithShownUnit(info.sign, units), kMargin, top, kBody);
  if (sign.count == 0) {
    drawFigure(canvas, "no values", edges.latest, top, kBody);
  } else {
    // Worked out in the sign's own unit, shown in the member's; the
    // average carries one decimal more than the readings do.
    const auto shown = [&](double own, int extra = 0) {
      return history::figureShown(info.sign, own, units, extra);
    };
    drawFigure(canvas, shown(*sign.latest) + "  (" + sign.latestDate + ")", edges.latest, top, kBody);
    drawFigure(canvas, shown(sign.average, 1), edges.average, top, kBody);
    drawFigure(canvas, shown(sign.lowest), edges.lowest, top, kBody);
    drawFigure(canvas, shown(sign.highest), edges.highest, top, kBody);
  }
  if (edges.whole && whole)
    drawFigure(canvas, history::figureShown(info.sign, whole->value, units, 1), *edges.whole, top, kBody);
  drawFigure(canvas, std::to_string(sign.count), edges.readings, top, kBody);
}

std::string categoryCountsText(const HistorySummary& summary) {
  std::string counts;
  for (std::size_t c = 0; c < summary.categoryCounts.size(); ++c) {
    if (!counts.empty()) counts += "    ";
    counts += std::string(history::categoryName(static_cast<history::BpCategory>(c))) + ": " +
              std::to_string(summary.categoryCounts[c]);
  }
  return counts + "    not classified: " + std::to_string(summary.unclassified);
}

// The whole history's mean of a sign, where the summary sets it beside
// the period's.
std::optional<history::Mean> wholeMean(const ReportPeriod& period, Sign sign) {
  if (!period.wholeHistory) return std::nullopt;
  const history::Mean& mean = period.wholeHistory->of(sign);
  if (mean.count == 0) return std::nullopt;
  return mean;
}

// The summary table: one row per charted sign, then the categories.
double drawSummary(PdfCanvas& canvas, const HistorySummary& summary, const ReportPeriod& period, double top,
                   const history::DisplayUnits& units) {
  const SummaryEdges edges = summaryEdges(period.wholeHistory.has_value());
  canvas.text("Summary", kMargin, top, kHeadingFont);
  top += kHeadingStep;
  drawFigure(canvas, "Latest", edges.latest, top, kBodyBold);
  drawFigure(canvas, "Average", edges.average, top, kBodyBold);
  if (edges.whole) drawFigure(canvas, "Whole history", *edges.whole, top, kBodyBold);
  drawFigure(canvas, "Lowest", edges.lowest, top, kBodyBold);
  drawFigure(canvas, "Highest", edges.highest, top, kBodyBold);
  drawFigure(canvas, "Readings", edges.readings, top, kBodyBold);
  top += kLineStep;
  for (const history::SignInfo& info : history::signTable()) {
    if (!info.charted) continue;
    drawSummaryRow(canvas, info, summary.of(info.sign), edges, wholeMean(period, info.sign), top, units);
    top += kSummaryRowStep;
  }
  top += kCategoryGap;
  canvas.text("Blood pressure categories (ACC/AHA 2017), readings in each:", kMargin, top, kBodyBold);
  top += kLineStep;
  canvas.text(categoryCountsText(summary), kMargin, top, kBody);
  return top + kSectionEnd;
}

ChartSeries seriesOf(const std::vector<Reading>& readings, Sign sign, const history::DisplayUnits& units) {
  const history::ChartStyle& chart = history::describe(sign).chart;
  ChartSeries series;
  series.title = history::nameWithShownUnit(sign, units);
  series.style = lineStyleOf(sign);
  series.bands = bandsOf(sign);
  series.showFrom = chart.showFrom;
  series.showTo = chart.showTo;
  for (const Reading& reading : readings) {
    if (!reading.calendarDate) continue;
    const auto day = dayNumber(reading.date);
    const auto value = history::valueShown(reading, sign, units);
    if (day && value) series.points.emplace_back(*day, *value);
  }
  std::stable_sort(series.points.begin(), series.points.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return series;
}

Axis sharedTimeAxis(const std::vector<Reading>& readings, double width) {
  int first = 0;
  int last = 0;
  bool any = false;
  for (const Reading& reading : readings) {
    if (!reading.calendarDate) continue;
    if (const auto day = dayNumber(reading.date)) {
      first = any ? std::min(first, *day) : *day;
      last = any ? std::max(last, *day) : *day;
      any = true;
    }
  }
  return timeAxis(first, last, std::max(kFewestDateTicks, static_cast<int>(width / kDateTickSpacing)));
}

void drawCharts(PdfCanvas& canvas, const Layout& layout, const Axis& days, std::span<const Sign> signs,
                double top, double bottom) {
  const double height =
      (bottom - top - kChartGap * static_cast<double>(signs.size() - 1)) / static_cast<double>(signs.size());
  const double width = canvas.paper().width - 2 * kMargin;
  for (const Sign sign : signs) {
    drawTimeChart(canvas, Box{kMargin, top, width, height}, days,
                  seriesOf(layout.readings, sign, layout.units));
    top += height + kChartGap;
  }
}

// The lines under the member's name: the period and what the charts leave out.
double drawPeriod(PdfCanvas& canvas, const ReportPeriod& period, const HistorySummary& summary, double top) {
  canvas.text("Period: " + period.period.name(), kMargin, top, kBodyBold);
  top += kLineStep;
  const std::string count =
      std::to_string(summary.readings) + (summary.readings == 1 ? " reading" : " readings");
  canvas.text(summary.firstDate.empty()
                  ? count + ", none with a calendar date"
                  : count + ", the first on " + summary.firstDate + ", the last on " + summary.lastDate,
              kMargin, top, kBody);
  top += kLineStep;
  if (summary.undated > 0) {
    canvas.text(std::to_string(summary.undated) + (summary.undated == 1 ? " reading has" : " readings have") +
                    " no calendar date: listed in the table, left out of the charts.",
                kMargin, top, kBody);
    top += kLineStep;
  }
  return top;
}

// What a doctor reads first: who, the period, the averages and their
// categories, and the blood pressure over the period with its bands.
void drawFirstPage(PdfCanvas& canvas, const Layout& layout, const HistorySummary& summary, const Axis& days) {
  double top = kMargin;
  canvas.text("Health history", kMargin, top, kTitleFont);
  canvas.text("Made on " + layout.madeOn, canvas.paper().width - kMargin, top + kTitleDateDrop, kBody,
              Align::Right);
  top += kTitleStep;
  canvas.text(layout.name, kMargin, top, kNameFont);
  top += kHeadingStep;
  canvas.text("Sex: " + sexText(layout.member.sexLetter()) + "     Height: " + heightText(layout.member) +
                  "     Type: " + shortMemberLabel(layout.member.typeLetter()),
              kMargin, top, kBody);
  top += kLineStep;
  if (layout.readings.empty()) {
    canvas.text("Period: " + layout.period.period.name(), kMargin, top, kBodyBold);
    canvas.text(layout.period.period.whole() ? "No readings are recorded yet."
                                             : "No readings are recorded in this period.",
                kMargin, top + kLineStep, kBody);
    return;
  }
  top = drawPeriod(canvas, layout.period, summary, top);
  top = drawAverageLines(canvas, kMargin, top + kSectionGap, layout.readings, layout.period.wholeHistory);
  top = drawSummary(canvas, summary, layout.period, top + kSectionGap, layout.units);
  if (layout.charts) {
    drawCharts(canvas, layout, days, kFirstPageCharts, top, canvas.paper().height - kMargin - kFooterHeight);
  }
}

// The signs' names, and under them the unit each is shown in.
double drawTableHeadings(PdfCanvas& canvas, double top, const history::DisplayUnits& shown) {
  std::array<Cell, history::kSignCount + 2> cells;
  std::array<std::string, history::kSignCount> unitTexts;
  std::array<Cell, history::kSignCount> unitCells;
  std::size_t count = 0;
  std::size_t units = 0;
  cells[count++] = Cell{"Date", kMargin};
  for (const history::SignInfo& info : history::signTable()) {
    const double edge = kMargin + kSignColumnEdges[static_cast<std::size_t>(info.sign)];
    cells[count++] = Cell{info.name, edge, Align::Right};
    const std::string_view unit = history::shownUnit(info.sign, shown);
    if (unit.size() > kLongestColumnUnit) continue;
    unitTexts[units] = std::string(unit);
    unitCells[units] = Cell{unitTexts[units], edge, Align::Right};
    ++units;
  }
  cells[count++] = Cell{"BP category", kMargin + kCategoryColumn};
  canvas.cells(std::span<const Cell>(cells).first(count), top, kTableBold);
  top += kTableUnitsStep;
  canvas.cells(std::span<const Cell>(unitCells).first(units), top, kSmall);
  return top;
}

void drawStripe(PdfCanvas& canvas, double top, int rows) {
  cairo_t* cr = canvas.cr();
  cairo_set_source_rgb(cr, kStripeGrey, kStripeGrey, kStripeGrey);
  cairo_rectangle(cr, kMargin - kStripeOverhang, top - kStripeRaise,
                  canvas.paper().width - 2 * kMargin + 2 * kStripeOverhang, kRowHeight * rows);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

// The date, and an imported reading's time of day to the minute.
std::string whenOf(const Reading& reading) {
  if (!reading.calendarDate) return cp437::toUtf8(reading.date) + " *";
  return reading.time.empty() ? reading.date : reading.date + " " + reading.time.substr(0, 5);
}

void drawTableRow(PdfCanvas& canvas, const Reading& reading, double top, const history::DisplayUnits& units) {
  // The row's texts, kept while cairo is handed them together.
  std::array<std::string, history::kSignCount + 2> texts;
  std::array<Cell, history::kSignCount + 2> cells;
  std::size_t count = 0;
  texts[count] = whenOf(reading);
  cells[count] = Cell{texts[count], kMargin};
  ++count;
  for (const history::SignInfo& info : history::signTable()) {
    texts[count] = cp437::toUtf8(history::shownText(reading, info.sign, units));
    cells[count] =
        Cell{texts[count], kMargin + kSignColumnEdges[static_cast<std::size_t>(info.sign)], Align::Right};
    ++count;
  }
  if (const auto category = history::categoryOf(reading)) {
    texts[count] = std::string(history::categoryName(*category));
    cells[count] = Cell{texts[count], kMargin + kCategoryColumn};
    ++count;
  }
  canvas.cells(std::span<const Cell>(cells).first(count), top, kTableFont);
}

// The rows a reading takes in the table: one, and one more for its note.
int rowsOf(const Reading& reading) {
  return reading.note.empty() ? 1 : 2;
}

// A note on one row of the table: at most this many characters.
constexpr std::size_t kNoteCharacters = 110;
std::string noteLine(const std::string& note) {
  std::string line;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < note.size(); ++at) {
    const auto byte = static_cast<unsigned char>(note[at]);
    const bool starts = (byte & 0xC0) != 0x80;
    if (starts && ++characters > kNoteCharacters) return line + "\u2026";
    line += note[at] == '\n' || note[at] == '\r' || note[at] == '\t' ? ' ' : note[at];
  }
  return line;
}

void drawTablePage(PdfCanvas& canvas, const Layout& layout, std::size_t first, std::size_t last) {
  double top = kMargin;
  canvas.text("Readings of " + layout.name + ": " + layout.period.period.name(), kMargin, top, kHeadingFont);
  top += kTableTitleStep;
  top = drawTableHeadings(canvas, top, layout.units);
  top += kRowHeight + kTableHeadingGap;
  bool undatedHere = false;
  for (std::size_t i = first; i < last; ++i) {
    const Reading& reading = layout.readings[i];
    if ((i - first) % 2 == 1) drawStripe(canvas, top, rowsOf(reading));
    drawTableRow(canvas, reading, top, layout.units);
    undatedHere = undatedHere || !reading.calendarDate;
    top += kRowHeight;
    if (!reading.note.empty()) {
      canvas.text(noteLine(reading.note), kMargin + kNoteIndent, top, kSmall);
      top += kRowHeight;
    }
  }
  if (undatedHere) {
    canvas.text("* not a calendar date: the date as typed, left out of the charts", kMargin,
                top + kFootnoteDrop, kSmall);
  }
}

int rowsPerPage(const Paper& paper) {
  const double room = paper.height - 2 * kMargin - kFooterHeight - kTableHeaderHeight;
  return std::max(2, static_cast<int>(room / kRowHeight));
}

// Where each page of the table starts, and where the last one ends.
std::vector<std::size_t> tablePageStarts(const std::vector<Reading>& readings, int rowsPerPage) {
  std::vector<std::size_t> starts;
  int used = rowsPerPage;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    if (used + rowsOf(readings[i]) > rowsPerPage) {
      starts.push_back(i);
      used = 0;
    }
    used += rowsOf(readings[i]);
  }
  starts.push_back(readings.size());
  return starts;
}

}  // namespace

std::string reportName(const MemberRecord& member) {
  const std::string first = trimmed(member.firstName());
  const std::string last = trimmed(member.lastName());
  // The space goes in only between two names that are both present; with one missing, first + last
  // is simply the other.
  const std::string name = first.empty() || last.empty() ? first + last : first + " " + last;
  return name.empty() ? "(no name)" : cp437::toUtf8(name);
}

std::string historyReportPdf(const MemberRecord& member, const std::vector<history::Reading>& readings,
                             const Paper& paper, std::chrono::year_month_day madeOn,
                             const ReportPeriod& period, const history::DisplayUnits& units) {
  Layout layout{member, reportName(member), readings, history::isoText(madeOn), period, units};
  const HistorySummary summary = history::summarise(readings);
  layout.rowsPerPage = rowsPerPage(paper);
  layout.charts = !summary.firstDate.empty();
  const std::vector<std::size_t> starts = tablePageStarts(readings, layout.rowsPerPage);
  const AveragesPages averages = averagesPages(readings, layout.rowsPerPage);
  const std::size_t averagePages = averages.starts.empty() ? 0 : averages.starts.size() - 1;
  layout.pages =
      1 + static_cast<int>(averagePages) + (layout.charts ? 1 : 0) + static_cast<int>(starts.size() - 1);

  PdfCanvas canvas(paper);
  canvas.setTitle("Health history of " + layout.name + ", " + period.period.name());
  const Axis days = sharedTimeAxis(readings, paper.width - 2 * kMargin);
  int page = 1;
  drawFirstPage(canvas, layout, summary, days);
  drawFooter(canvas, layout, page);
  for (std::size_t p = 0; p < averagePages; ++p) {
    canvas.nextPage();
    canvas.text("Averages of " + layout.name + ": " + period.period.name(), kMargin, kMargin, kHeadingFont);
    drawAveragesPage(canvas, kMargin, kMargin + kTableTitleStep, averages, averages.starts[p],
                     averages.starts[p + 1], layout.units);
    drawFooter(canvas, layout, ++page);
  }
  if (layout.charts) {
    canvas.nextPage();
    drawCharts(canvas, layout, days, kSecondPageCharts, kMargin, paper.height - kMargin - kFooterHeight);
    drawFooter(canvas, layout, ++page);
  }
  for (std::size_t p = 0; p + 1 < starts.size(); ++p) {
    canvas.nextPage();
    drawTablePage(canvas, layout, starts[p], starts[p + 1]);
    drawFooter(canvas, layout, ++page);
  }
  return canvas.finish();
}

void writeHistoryReport(const std::filesystem::path& path, const MemberRecord& member,
                        const std::vector<history::Reading>& readings, const Paper& paper,
                        std::chrono::year_month_day madeOn, const ReportPeriod& period,
                        const history::DisplayUnits& units) {
  replaceFileAtomically(path, historyReportPdf(member, readings, paper, madeOn, period, units),
                        path.string());
}

std::string writeHistoryReportInto(const std::filesystem::path& folder, const std::string& stem,
                                   const MemberRecord& member, const std::vector<history::Reading>& readings,
                                   const Paper& paper, std::chrono::year_month_day madeOn,
                                   const ReportPeriod& period, const history::DisplayUnits& units) {
  const std::string bytes = historyReportPdf(member, readings, paper, madeOn, period, units);
  return writeNewFile(folder, "the data folder", stem, ".pdf", bytes).filename().string();
}

}  // namespace kov::reports
