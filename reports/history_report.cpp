#include "reports/history_report.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>

#include "core/files.h"
#include "platform/cp437.h"
#include "reports/history_summary.h"
#include "reports/pdf_canvas.h"
#include "reports/report_style.h"
#include "reports/time_chart.h"

namespace kov::reports {
namespace {

using history::Reading;
using history::Sign;

constexpr double kMargin = 42;
constexpr double kFooterHeight = 22;
constexpr double kRowHeight = 12.5;
constexpr double kTableHeaderHeight = 46;

const Font kBody{.size = 9};
const Font kBodyBold{.size = 9, .bold = true};
const Font kSmall{.size = 7.5};
const Font kTableFont{.size = 8};
const Font kTableBold{.size = 8, .bold = true};

std::string trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string iso(std::chrono::year_month_day date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

std::string number(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string sexText(char letter) {
  if (letter == 'm' || letter == 'M') return "Male";
  if (letter == 'f' || letter == 'F') return "Female";
  return "not given";
}

std::string heightText(const MemberRecord& member) {
  if (member.heightFeet() <= 0 && member.heightInches() <= 0) return "not given";
  return std::to_string(member.heightFeet()) + " ft " + std::to_string(member.heightInches()) + " in";
}

// Everything each page needs to know of the whole.
struct Layout {
  const MemberRecord& member;
  std::string name;
  const std::vector<Reading>& readings;
  std::string madeOn;
  int rowsPerPage = 1;
  bool charts = false;
  int pages = 1;
};

void drawFooter(PdfCanvas& canvas, const Layout& layout, int page) {
  const double top = canvas.paper().height - kMargin + 6;
  cairo_t* cr = canvas.cr();
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.4);
  cairo_move_to(cr, kMargin, top - 3);
  cairo_line_to(cr, canvas.paper().width - kMargin, top - 3);
  cairo_stroke(cr);
  canvas.text(layout.name + " \u00B7 health history \u00B7 made " + layout.madeOn, kMargin, top, kSmall);
  canvas.text("page " + std::to_string(page) + " of " + std::to_string(layout.pages),
              canvas.paper().width - kMargin, top, kSmall, Align::Right);
}

// The summary table: one row per sign.
double drawSummary(PdfCanvas& canvas, const HistorySummary& summary, double top) {
  const double columns[] = {kMargin,       kMargin + 150, kMargin + 245, kMargin + 305,
                            kMargin + 365, kMargin + 425, kMargin + 480};
  const char* headings[] = {"", "Latest", "Average", "Lowest", "Highest", "Readings"};
  canvas.text("Summary", kMargin, top, Font{.size = 11, .bold = true});
  top += 18;
  for (std::size_t c = 1; c < 6; ++c)
    canvas.text(headings[c], columns[c + 1] - 4, top, kBodyBold, Align::Right);
  top += 14;
  for (std::size_t k = 0; k < kReportSigns.size(); ++k) {
    const SignSummary& sign = summary.signs[k];
    const SignStyle& style = signStyle(kReportSigns[k]);
    canvas.text(std::string(style.name) + " (" + std::string(style.unit) + ")", columns[0], top, kBody);
    if (sign.count == 0) {
      canvas.text("no values", columns[2] - 4, top, kBody, Align::Right);
    } else {
      canvas.text(number(*sign.latest, 0) + "  (" + sign.latestDate + ")", columns[2] - 4, top, kBody,
                  Align::Right);
      canvas.text(number(sign.average, 1), columns[3] - 4, top, kBody, Align::Right);
      canvas.text(number(sign.lowest, 0), columns[4] - 4, top, kBody, Align::Right);
      canvas.text(number(sign.highest, 0), columns[5] - 4, top, kBody, Align::Right);
    }
    canvas.text(std::to_string(sign.count), columns[6] - 4, top, kBody, Align::Right);
    top += 13;
  }
  top += 8;
  canvas.text("Blood pressure categories (ACC/AHA 2017), readings in each:", kMargin, top, kBodyBold);
  top += 14;
  std::string counts;
  for (std::size_t c = 0; c < summary.categoryCounts.size(); ++c) {
    if (!counts.empty()) counts += "    ";
    counts += std::string(history::categoryName(static_cast<history::BpCategory>(c))) + ": " +
              std::to_string(summary.categoryCounts[c]);
  }
  counts += "    not classified: " + std::to_string(summary.unclassified);
  canvas.text(counts, kMargin, top, kBody);
  return top + 20;
}

ChartSeries seriesOf(const std::vector<Reading>& readings, Sign sign) {
  const SignStyle& style = signStyle(sign);
  ChartSeries series;
  series.title = std::string(style.name) + " (" + std::string(style.unit) + ")";
  series.style = style.line;
  series.bands = bandsOf(sign);
  series.showFrom = style.showFrom;
  series.showTo = style.showTo;
  for (const Reading& reading : readings) {
    if (!reading.calendarDate) continue;
    const auto day = dayNumber(reading.date);
    const auto value = reading.value(sign);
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
  return timeAxis(first, last, std::max(2, static_cast<int>(width / 62)));
}

void drawCharts(PdfCanvas& canvas, const Layout& layout, const Axis& days, std::initializer_list<Sign> signs,
                double top, double bottom) {
  const double gap = 14;
  const double height =
      (bottom - top - gap * static_cast<double>(signs.size() - 1)) / static_cast<double>(signs.size());
  const double width = canvas.paper().width - 2 * kMargin;
  for (const Sign sign : signs) {
    drawTimeChart(canvas, Box{kMargin, top, width, height}, days, seriesOf(layout.readings, sign));
    top += height + gap;
  }
}

void drawFirstPage(PdfCanvas& canvas, const Layout& layout, const HistorySummary& summary, const Axis& days) {
  double top = kMargin;
  canvas.text("Health history", kMargin, top, Font{.size = 16, .bold = true});
  canvas.text("Made on " + layout.madeOn, canvas.paper().width - kMargin, top + 4, kBody, Align::Right);
  top += 26;
  canvas.text(layout.name, kMargin, top, Font{.size = 12, .bold = true});
  top += 18;
  canvas.text("Sex: " + sexText(layout.member.sexLetter()) + "     Height: " + heightText(layout.member) +
                  "     Type: " + shortMemberLabel(layout.member.typeLetter()),
              kMargin, top, kBody);
  top += 14;
  if (layout.readings.empty()) {
    canvas.text("No readings are recorded yet.", kMargin, top, kBody);
    return;
  }
  const std::string count =
      std::to_string(summary.readings) + (summary.readings == 1 ? " reading" : " readings");
  canvas.text(summary.firstDate.empty()
                  ? "Period: no calendar dates (" + count + ")"
                  : "Period: " + summary.firstDate + " to " + summary.lastDate + " (" + count + ")",
              kMargin, top, kBody);
  top += 14;
  if (summary.undated > 0) {
    canvas.text(std::to_string(summary.undated) + (summary.undated == 1 ? " reading has" : " readings have") +
                    " no calendar date: listed in the table, left out of the charts.",
                kMargin, top, kBody);
    top += 14;
  }
  top = drawSummary(canvas, summary, top + 10);
  if (layout.charts) {
    drawCharts(canvas, layout, days, {Sign::Systolic, Sign::Diastolic}, top,
               canvas.paper().height - kMargin - kFooterHeight);
  }
}

// The table's columns: where each ends (numbers) or starts (text).
struct Column {
  const char* heading;
  double x;
  Align align;
};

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

// The date, and an imported reading's time of day to the minute.
std::string whenOf(const Reading& reading) {
  if (!reading.calendarDate) return cp437::toUtf8(reading.date) + " *";
  return reading.time.empty() ? reading.date : reading.date + " " + reading.time.substr(0, 5);
}

void drawTablePage(PdfCanvas& canvas, const Layout& layout, std::size_t first, std::size_t last) {
  double top = kMargin;
  canvas.text("Readings of " + layout.name, kMargin, top, Font{.size = 11, .bold = true});
  const double l = kMargin;
  const Column columns[] = {{"Date", l, Align::Left},
                            {"Age", l + 100, Align::Right},
                            {"Weight", l + 150, Align::Right},
                            {"Pulse", l + 195, Align::Right},
                            {"Systolic", l + 250, Align::Right},
                            {"Diastolic", l + 305, Align::Right},
                            {"Cholesterol", l + 365, Align::Right},
                            {"Triglyceride", l + 428, Align::Right},
                            {"BP category", l + 440, Align::Left}};
  top += 22;
  for (const Column& column : columns) canvas.text(column.heading, column.x, top, kTableBold, column.align);
  top += kRowHeight + 2;
  cairo_t* cr = canvas.cr();
  bool undatedHere = false;
  for (std::size_t i = first; i < last; ++i) {
    const Reading& reading = layout.readings[i];
    if ((i - first) % 2 == 1) {
      cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
      cairo_rectangle(cr, kMargin - 2, top - 1.5, canvas.paper().width - 2 * kMargin + 4,
                      kRowHeight * rowsOf(reading));
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
    }
    canvas.text(whenOf(reading), columns[0].x, top, kTableFont);
    undatedHere = undatedHere || !reading.calendarDate;
    const Sign signs[] = {Sign::Age,       Sign::Weight,      Sign::Pulse,       Sign::Systolic,
                          Sign::Diastolic, Sign::Cholesterol, Sign::Triglyceride};
    for (std::size_t c = 0; c < 7; ++c) {
      // A value kept in another unit is shown in the sign's own.
      canvas.text(cp437::toUtf8(reading.shown(signs[c])), columns[c + 1].x, top, kTableFont, Align::Right);
    }
    if (const auto category = categoryOf(reading)) {
      canvas.text(std::string(history::categoryName(*category)), columns[8].x, top, kTableFont);
    }
    top += kRowHeight;
    if (!reading.note.empty()) {
      canvas.text(noteLine(reading.note), columns[0].x + 12, top, kSmall);
      top += kRowHeight;
    }
  }
  if (undatedHere) {
    canvas.text("* not a calendar date: the date as typed, left out of the charts", kMargin, top + 4, kSmall);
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
  const std::string name = first.empty() || last.empty() ? first + last : first + " " + last;
  return name.empty() ? "(no name)" : cp437::toUtf8(name);
}

std::string historyReportPdf(const MemberRecord& member, const std::vector<history::Reading>& readings,
                             const Paper& paper, std::chrono::year_month_day madeOn) {
  Layout layout{member, reportName(member), readings, iso(madeOn)};
  const HistorySummary summary = summarise(readings);
  layout.rowsPerPage = rowsPerPage(paper);
  layout.charts = !summary.firstDate.empty();
  const std::vector<std::size_t> starts = tablePageStarts(readings, layout.rowsPerPage);
  layout.pages = 1 + (layout.charts ? 1 : 0) + static_cast<int>(starts.size() - 1);

  PdfCanvas canvas(paper);
  canvas.setTitle("Health history of " + layout.name);
  const Axis days = sharedTimeAxis(readings, paper.width - 2 * kMargin);
  int page = 1;
  drawFirstPage(canvas, layout, summary, days);
  drawFooter(canvas, layout, page);
  if (layout.charts) {
    canvas.nextPage();
    drawCharts(canvas, layout, days, {Sign::Pulse, Sign::Weight, Sign::Cholesterol, Sign::Triglyceride},
               kMargin, paper.height - kMargin - kFooterHeight);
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
                        std::chrono::year_month_day madeOn) {
  replaceFileAtomically(path, historyReportPdf(member, readings, paper, madeOn), path.string());
}

std::string writeHistoryReportInto(const std::filesystem::path& folder, const std::string& stem,
                                   const MemberRecord& member, const std::vector<history::Reading>& readings,
                                   const Paper& paper, std::chrono::year_month_day madeOn) {
  const std::string bytes = historyReportPdf(member, readings, paper, madeOn);
  return writeNewFile(folder, "the data folder", stem, ".pdf", bytes).filename().string();
}

}  // namespace kov::reports
