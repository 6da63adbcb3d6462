#include "reports/report_averages.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "history/calendar_day.h"
#include "history/signs.h"

namespace kov::reports {
namespace {

using history::Averages;
using history::AverageSpan;
using history::Sign;

const Font kBody{.size = 9};
const Font kBodyBold{.size = 9, .bold = true};
const Font kHeading{.size = 11, .bold = true};
const Font kTable{.size = 8};
const Font kTableBold{.size = 8, .bold = true};

constexpr double kLineStep = 14;
constexpr double kRowStep = 12.5;
constexpr double kHeadingDrop = 6;  // a heading's extra room above its line

std::string countText(int count) {
  return std::to_string(count) + (count == 1 ? " reading" : " readings");
}

std::string categoryText(const Averages& averages) {
  return averages.category ? std::string(history::categoryName(*averages.category)) : "";
}

// "128.4/82.1 mmHg, Stage 1 (12 readings)"; nothing without both pressures.
std::optional<std::string> pressureLine(const Averages& averages) {
  const std::string pressure = pressureText(averages);
  if (pressure.empty()) return std::nullopt;
  return pressure + " " + std::string(history::describe(Sign::Systolic).unit) + ", " +
         categoryText(averages) + " (" + countText(averages.of(Sign::Systolic).count) + ")";
}

std::string hoursText(int from, int to) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:00-%02d:59", from, to);
  return text;
}

// The figures of a week or month, each standing right at its edge (from
// the left margin), then the category.
enum Column : std::size_t { Span, Readings, Systolic, Diastolic, Pulse, Weight, Category, Morning, Evening };
constexpr std::array<double, 9> kEdges{0, 118, 168, 215, 255, 300, 312, 430, 510};
constexpr std::array<Align, 9> kAligns{Align::Left,  Align::Right, Align::Right, Align::Right, Align::Right,
                                       Align::Right, Align::Left,  Align::Right, Align::Right};

std::string spanText(const history::SpanAverages& row, AverageSpan span) {
  if (span == AverageSpan::Month) return row.label;
  // The week and the day it starts on: "2026-W05 (01-26)".
  return row.label + " (" + history::isoText(row.first).substr(5) + ")";
}

std::string partText(const Averages& averages) {
  const std::string pressure = pressureText(averages);
  return pressure.empty() ? "" : pressure + " (" + std::to_string(averages.of(Sign::Systolic).count) + ")";
}

void drawColumns(PdfCanvas& canvas, double left, double top, const std::array<std::string, 9>& texts,
                 bool timed, const Font& font) {
  std::array<Cell, 9> cells;
  std::size_t count = 0;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (!timed && (k == Morning || k == Evening)) continue;
    cells[count++] = Cell{texts[k], left + kEdges[k], kAligns[k]};
  }
  canvas.cells(std::span<const Cell>(cells).first(count), top, font);
}

std::string headingOf(AverageSpan span) {
  return span == AverageSpan::Week ? "Weekly averages (ISO weeks, each from the Monday shown)"
                                   : "Monthly averages";
}

}  // namespace

double drawAverageLines(PdfCanvas& canvas, double left, double top,
                        std::span<const history::Reading> readings, const std::optional<Averages>& whole) {
  canvas.text("Average blood pressure", left, top, kHeading);
  top += kLineStep + kHeadingDrop / 2;
  history::AverageSums morning;
  history::AverageSums evening;
  for (const history::Reading& reading : readings) {
    const auto part = history::dayPartOf(reading);
    if (part) (*part == history::DayPart::Morning ? morning : evening).add(reading);
  }
  using history::kEveningFromHour;
  using history::kEveningToHour;
  using history::kMorningFromHour;
  using history::kMorningToHour;
  const std::pair<std::string, std::optional<std::string>> lines[] = {
      {whole ? "This period" : "All readings", pressureLine(history::averagesOf(readings))},
      {"Mornings, " + hoursText(kMorningFromHour, kMorningToHour), pressureLine(morning.averages())},
      {"Evenings, " + hoursText(kEveningFromHour, kEveningToHour), pressureLine(evening.averages())},
      {"Whole history", whole ? pressureLine(*whole) : std::nullopt},
  };
  bool any = false;
  for (const auto& [label, line] : lines) {
    if (!line) continue;
    canvas.text(label, left, top, kBodyBold);
    canvas.text(*line, left + 130, top, kBody);
    top += kLineStep;
    any = true;
  }
  if (!any) {
    canvas.text("No reading holds both pressures.", left, top, kBody);
    top += kLineStep;
  }
  return top;
}

AveragesPages averagesPages(std::span<const history::Reading> readings, int linesPerPage) {
  AveragesPages pages;
  for (const AverageSpan span : {AverageSpan::Week, AverageSpan::Month}) {
    const std::vector<history::SpanAverages> rows = history::averagesBy(span, readings);
    if (rows.empty() || (span == AverageSpan::Week && rows.size() > kMostWeeksListed)) continue;
    pages.lines.push_back({AveragesLine::Kind::Heading, span, {}});
    for (const history::SpanAverages& row : rows) {
      pages.timed = pages.timed || row.timed;
      pages.lines.push_back({AveragesLine::Kind::Row, span, row});
    }
  }
  // The notes above the lines take two of them.
  const auto perPage = static_cast<std::size_t>(std::max(2, linesPerPage - 2));
  for (std::size_t at = 0; at < pages.lines.size();) {
    std::size_t end = std::min(at + perPage, pages.lines.size());
    // A heading never ends a page.
    if (end - at > 1 && end < pages.lines.size() && pages.lines[end - 1].kind == AveragesLine::Kind::Heading)
      --end;
    pages.starts.push_back(at);
    at = end;
  }
  if (!pages.lines.empty()) pages.starts.push_back(pages.lines.size());
  return pages;
}

// What the figures are in, and what the morning and the evening are.
std::vector<std::string> averagesNotes(bool timed, const history::DisplayUnits& units) {
  using history::describe;
  std::vector<std::string> notes{"Pressures in " + std::string(describe(Sign::Systolic).unit) +
                                 ", pulse in " + std::string(describe(Sign::Pulse).unit) + ", weight in " +
                                 std::string(history::shownUnit(Sign::Weight, units)) + "."};
  if (timed) {
    notes.push_back("Morning " + hoursText(history::kMorningFromHour, history::kMorningToHour) +
                    ", evening " + hoursText(history::kEveningFromHour, history::kEveningToHour) +
                    " by the readings' clock times; (n) the readings with both pressures.");
  }
  return notes;
}

void drawAveragesPage(PdfCanvas& canvas, double left, double top, const AveragesPages& pages,
                      std::size_t first, std::size_t last, const history::DisplayUnits& units) {
  for (const std::string& note : averagesNotes(pages.timed, units)) {
    canvas.text(note, left, top, kBody);
    top += kLineStep;
  }
  for (std::size_t i = first; i < last; ++i) {
    const AveragesLine& line = pages.lines[i];
    if (line.kind == AveragesLine::Kind::Heading) {
      if (i > first) top += kHeadingDrop;
      canvas.text(headingOf(line.span), left, top, kBodyBold);
      top += kRowStep;
      const std::array<std::string, 9> names{line.span == AverageSpan::Week ? "Week" : "Month",
                                             "Readings",
                                             "Systolic",
                                             "Diastolic",
                                             "Pulse",
                                             "Weight",
                                             "Category",
                                             "Morning BP (n)",
                                             "Evening BP (n)"};
      drawColumns(canvas, left, top, names, pages.timed, kTableBold);
      top += kRowStep;
      continue;
    }
    const history::SpanAverages& row = line.row;
    const std::array<std::string, 9> texts{spanText(row, line.span),
                                           std::to_string(row.all.readings),
                                           meanText(row.all.of(Sign::Systolic)),
                                           meanText(row.all.of(Sign::Diastolic)),
                                           meanText(row.all.of(Sign::Pulse)),
                                           meanText(row.all.of(Sign::Weight), Sign::Weight, units),
                                           categoryText(row.all),
                                           partText(row.morning),
                                           partText(row.evening)};
    drawColumns(canvas, left, top, texts, pages.timed, kTable);
    top += kRowStep;
  }
}

}  // namespace kov::reports
