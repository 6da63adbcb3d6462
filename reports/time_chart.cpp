#include "reports/time_chart.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "history/reading_gaps.h"

namespace kov::reports {
namespace {

// Points kept free around the plot: a box 200 wide and 120 high leaves a plot of 130 (200 - 30 -
// 40) by 94 (120 - 14 - 12).
constexpr double kTitleHeight = 14;
constexpr double kValueLabelWidth = 30;
constexpr double kDateLabelHeight = 12;
constexpr double kBandLabelWidth = 40;

// The value axis.
constexpr double kValueRoom = 0.04;  // of the values' spread, above and below
constexpr double kValueTickSpacing = 22;
constexpr int kFewestValueTicks = 3;

// The grid and the axes' labels.
constexpr double kGridGrey = 0.7;
constexpr double kGridLineWidth = 0.3;
constexpr double kValueLabelGap = 3;
constexpr double kValueLabelRaise = 4.2;
constexpr double kDateTickLength = 2;
constexpr double kDateLabelDrop = 2.5;

// The bands' edges and names.
constexpr double kBandEdgeGrey = 0.35;
constexpr double kBandEdgeWidth = 0.5;
constexpr std::array<double, 2> kBandEdgeDashes{2, 2};
constexpr double kBandNameRoom = 7;  // the least height a band's name needs
constexpr double kBandNameGrey = 0.2;
constexpr double kBandNameGap = 3;
constexpr double kBandNameRaise = 4;
constexpr double kFrameWidth = 0.8;

// The line and its markers; a dense chart's spans and shade.
constexpr double kSeriesLineWidth = 1.3;
constexpr std::size_t kManyMarkers = 40;  // more points than this get small markers
constexpr double kMarker = 2.4;
constexpr double kSmallMarker = 1.6;
constexpr double kMarkerLineWidth = 0.9;
constexpr double kSpanWidth = 2.5;  // of the plot's width per span
constexpr double kPointWidth = 3;   // the least width a point needs when every one is drawn
constexpr double kSpreadAlpha = 0.3;
constexpr double kDenseNoteDrop = 1;
constexpr double kEmptyNoteRaise = 5;

// A gap in the readings: left as plain paper, named when there is room.
constexpr double kGapInset = 4;  // clear of the markers on either side
constexpr double kGapNoteGrey = 0.45;
constexpr double kGapNoteRoom = 6;  // beside the note, at least

const Font kTitleFont{.size = 9, .bold = true};
const Font kAxisFont{.size = 6.5};
const Font kBandFont{.size = 6.5, .bold = true};
const Font kEmptyNoteFont{.size = 8};
const Font kGapNoteFont{.size = 6.5};
constexpr std::string_view kGapNote = "no readings";

void setColour(cairo_t* cr, Colour c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

void drawMarker(cairo_t* cr, double x, double y, const LineStyle& style, double size) {
  switch (style.marker) {
    case Marker::Circle:
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, size, 0, 2 * M_PI);
      break;
    case Marker::Square:
      cairo_rectangle(cr, x - size, y - size, 2 * size, 2 * size);
      break;
    case Marker::Triangle:
      cairo_move_to(cr, x, y - size * 1.2);
      cairo_line_to(cr, x + size * 1.1, y + size * 0.8);
      cairo_line_to(cr, x - size * 1.1, y + size * 0.8);
      cairo_close_path(cr);
      break;
    case Marker::Diamond:
      cairo_move_to(cr, x, y - size * 1.3);
      cairo_line_to(cr, x + size * 1.1, y);
      cairo_line_to(cr, x, y + size * 1.3);
      cairo_line_to(cr, x - size * 1.1, y);
      cairo_close_path(cr);
      break;
  }
  if (style.filled) {
    setColour(cr, style.colour);
    cairo_fill(cr);
  } else {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    setColour(cr, style.colour);
    cairo_set_line_width(cr, kMarkerLineWidth);
    cairo_stroke(cr);
  }
}

struct Span {
  double day;  // the middle of the span's points
  double lowest, highest, average;
  bool afterGap = false;  // a gap in the readings lies before it
};

// The length of a span in whole days, rounded up and at least 1: 365 days in 52 spans is 7.02, so
// 8 days.
int spanDays(const Axis& days, double spans) {
  return std::max(1, static_cast<int>(std::ceil((days.to - days.from) / std::max(1.0, spans))));
}

// Whether a gap in the readings lies before each point (by day).
std::vector<bool> gapsOf(const std::vector<std::pair<double, double>>& points) {
  std::vector<int> days;
  days.reserve(points.size());
  for (const auto& point : points) days.push_back(static_cast<int>(std::lround(point.first)));
  std::vector<bool> afterGap(points.size(), false);
  for (const std::size_t k : history::gapsBefore(days)) afterGap[k] = true;
  return afterGap;
}

// The points (by day) gathered into spans of equal length; a gap always
// ends a span, so that none holds readings from both sides of it.
std::vector<Span> spansOf(const std::vector<std::pair<double, double>>& points,
                          const std::vector<bool>& afterGap, const Axis& days, double spans) {
  const int length = spanDays(days, spans);
  std::vector<Span> result;
  double dayTotal = 0;
  double total = 0;
  int count = 0;
  long current = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const auto [day, value] = points[k];
    const long index = static_cast<long>(std::floor((day - days.from) / length));
    if (count > 0 && (index != current || afterGap[k])) {
      result.back().day = dayTotal / count;
      result.back().average = total / count;
      count = 0;
    }
    if (count == 0) {
      result.push_back({day, value, value, value, afterGap[k]});
      dayTotal = total = 0;
      current = index;
    }
    Span& span = result.back();
    span.lowest = std::min(span.lowest, value);
    span.highest = std::max(span.highest, value);
    dayTotal += day;
    total += value;
    ++count;
  }
  if (count > 0) {
    result.back().day = dayTotal / count;
    result.back().average = total / count;
  }
  return result;
}

// Where a chart's values and days fall on the page.
struct Plot {
  Box box;
  Axis days;
  Axis values;

  double xOf(double day) const { return box.left + (day - days.from) / (days.to - days.from) * box.width; }
  double yOf(double value) const {
    return box.top + box.height - (value - values.from) / (values.to - values.from) * box.height;
  }
  double right() const { return box.left + box.width; }
  double bottom() const { return box.top + box.height; }
  // The band's top and bottom on the page, cut to the axis.
  std::pair<double, double> bandEdges(const Band& band) const {
    return {yOf(std::min(band.to, values.to)), yOf(std::max(band.from, values.from))};
  }
};

// The value axis: every point and the values always shown, with a little
// room above and below so that no marker sits on the frame. Nothing to
// show gets no numbers: a scale around zero would offer values below it.
Axis valueAxisOf(const ChartSeries& series, double plotHeight) {
  double lowest = series.showFrom;
  double highest = series.showTo;
  bool any = series.showFrom != series.showTo;
  if (!any && series.points.empty()) return {};
  for (const auto& [day, value] : series.points) {
    lowest = any ? std::min(lowest, value) : value;
    highest = any ? std::max(highest, value) : value;
    any = true;
  }
  const double room = std::max(1.0, (highest - lowest) * kValueRoom);
  return valueAxis(lowest - room, highest + room,
                   std::max(kFewestValueTicks, static_cast<int>(plotHeight / kValueTickSpacing)));
}

// The category bands behind everything.
void drawBands(cairo_t* cr, const Plot& plot, const std::vector<Band>& bands) {
  for (const Band& band : bands) {
    const auto [top, bottom] = plot.bandEdges(band);
    if (bottom - top <= 0) continue;
    setColour(cr, band.fill);
    cairo_rectangle(cr, plot.box.left, top, plot.box.width, bottom - top);
    cairo_fill(cr);
  }
}

void drawGridLine(cairo_t* cr, double fromX, double fromY, double toX, double toY) {
  cairo_set_source_rgb(cr, kGridGrey, kGridGrey, kGridGrey);
  cairo_move_to(cr, fromX, fromY);
  cairo_line_to(cr, toX, toY);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

// Grid lines and the labels of both axes.
void drawGrid(PdfCanvas& canvas, const Plot& plot) {
  cairo_t* cr = canvas.cr();
  cairo_set_line_width(cr, kGridLineWidth);
  for (const Tick& tick : plot.values.ticks) {
    const double y = plot.yOf(tick.at);
    drawGridLine(cr, plot.box.left, y, plot.right(), y);
    canvas.text(tick.label, plot.box.left - kValueLabelGap, y - kValueLabelRaise, kAxisFont, Align::Right);
  }
  for (const Tick& tick : plot.days.ticks) {
    const double x = plot.xOf(tick.at);
    drawGridLine(cr, x, plot.box.top, x, plot.bottom() + kDateTickLength);
    canvas.text(tick.label, x, plot.bottom() + kDateLabelDrop, kAxisFont, Align::Centre);
  }
}

// A dashed line where one band meets the next, so they part in grey too.
void drawBandEdges(cairo_t* cr, const Plot& plot, const std::vector<Band>& bands) {
  cairo_set_source_rgb(cr, kBandEdgeGrey, kBandEdgeGrey, kBandEdgeGrey);
  cairo_set_line_width(cr, kBandEdgeWidth);
  cairo_set_dash(cr, kBandEdgeDashes.data(), static_cast<int>(kBandEdgeDashes.size()), 0);
  for (const Band& band : bands) {
    if (band.from <= plot.values.from || band.from >= plot.values.to) continue;
    cairo_move_to(cr, plot.box.left, plot.yOf(band.from));
    cairo_line_to(cr, plot.right(), plot.yOf(band.from));
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Each band's name beside the plot, where no line can cover it.
void drawBandNames(PdfCanvas& canvas, const Plot& plot, const std::vector<Band>& bands) {
  for (const Band& band : bands) {
    const auto [top, bottom] = plot.bandEdges(band);
    if (bottom - top < kBandNameRoom) continue;
    cairo_set_source_rgb(canvas.cr(), kBandNameGrey, kBandNameGrey, kBandNameGrey);
    canvas.text(band.label, plot.right() + kBandNameGap, (top + bottom) / 2 - kBandNameRaise, kBandFont);
  }
}

void drawFrame(cairo_t* cr, const Plot& plot) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, kFrameWidth);
  cairo_rectangle(cr, plot.box.left, plot.box.top, plot.box.width, plot.box.height);
  cairo_stroke(cr);
}

// A path through the points, given as (day, value) by `at`, broken
// wherever `afterGap` says a gap lies before a point.
template <typename Points, typename At>
void tracePath(cairo_t* cr, const Plot& plot, const Points& points, At at,
               const std::vector<bool>& afterGap) {
  for (std::size_t k = 0; k < points.size(); ++k) {
    const auto [day, value] = at(points[k]);
    if (k == 0 || afterGap[k])
      cairo_move_to(cr, plot.xOf(day), plot.yOf(value));
    else
      cairo_line_to(cr, plot.xOf(day), plot.yOf(value));
  }
}

std::vector<bool> spanGaps(const std::vector<Span>& spans) {
  std::vector<bool> afterGap;
  afterGap.reserve(spans.size());
  for (const Span& span : spans) afterGap.push_back(span.afterGap);
  return afterGap;
}

// The spread of each span, lowest to highest, as a see-through shade so
// that the bands still show behind it; one shade for each run of spans
// between gaps, none across a gap.
void drawSpread(cairo_t* cr, const Plot& plot, const std::vector<Span>& spans, Colour colour) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, kSpreadAlpha);
  for (std::size_t from = 0; from < spans.size();) {
    std::size_t to = from + 1;
    while (to < spans.size() && !spans[to].afterGap) ++to;
    cairo_move_to(cr, plot.xOf(spans[from].day), plot.yOf(spans[from].highest));
    for (std::size_t k = from + 1; k < to; ++k)
      cairo_line_to(cr, plot.xOf(spans[k].day), plot.yOf(spans[k].highest));
    for (std::size_t k = to; k-- > from;)
      cairo_line_to(cr, plot.xOf(spans[k].day), plot.yOf(spans[k].lowest));
    cairo_close_path(cr);
    cairo_fill(cr);
    from = to;
  }
}

// A span alone between gaps has no line to show it: it gets a marker.
bool standsAlone(const std::vector<Span>& spans, std::size_t k) {
  const bool gapBefore = k == 0 || spans[k].afterGap;
  const bool gapAfter = k + 1 == spans.size() || spans[k + 1].afterGap;
  return gapBefore && gapAfter;
}

// The line: through each span's average when dense, else through every
// point, with a marker on each; broken at every gap.
void drawLine(cairo_t* cr, const Plot& plot, const ChartSeries& series, const std::vector<bool>& afterGap,
              const std::vector<Span>* spans) {
  setColour(cr, series.style.colour);
  cairo_set_line_width(cr, kSeriesLineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_dash(cr, series.style.dashes.data(), static_cast<int>(series.style.dashes.size()), 0);
  if (spans != nullptr) {
    tracePath(
        cr, plot, *spans,
        [](const Span& span) {
          return std::pair{span.day, span.average};
        },
        spanGaps(*spans));
  } else {
    tracePath(
        cr, plot, series.points, [](const std::pair<double, double>& point) { return point; }, afterGap);
  }
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  if (spans != nullptr) {
    for (std::size_t k = 0; k < spans->size(); ++k) {
      const Span& span = (*spans)[k];
      if (standsAlone(*spans, k))
        drawMarker(cr, plot.xOf(span.day), plot.yOf(span.average), series.style, kSmallMarker);
    }
    return;
  }
  const double size = series.points.size() > kManyMarkers ? kSmallMarker : kMarker;
  for (const auto& [day, value] : series.points)
    drawMarker(cr, plot.xOf(day), plot.yOf(value), series.style, size);
}

// The points inside the frame; more than the plot has room for are drawn
// as the spread and average of each short span, and the chart says so.
void drawPoints(PdfCanvas& canvas, const Plot& plot, const ChartSeries& series,
                const std::vector<bool>& afterGap, double titleTop) {
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, plot.box.left, plot.box.top, plot.box.width, plot.box.height);
  cairo_clip(cr);
  const double spanCount = plot.box.width / kSpanWidth;
  const auto spans = spansOf(series.points, afterGap, plot.days, spanCount);
  const bool dense = series.points.size() > static_cast<std::size_t>(plot.box.width / kPointWidth);
  if (dense) drawSpread(cr, plot, spans, series.style.colour);
  drawLine(cr, plot, series, afterGap, dense ? &spans : nullptr);
  cairo_reset_clip(cr);
  if (dense) {
    // A period of weeks has spans of a day: said so, not "1 days".
    const int span = spanDays(plot.days, spanCount);
    canvas.text(std::string("line: average of each ") +
                    (span == 1 ? "day" : "span of " + std::to_string(span) + " days") +
                    "; shade: lowest to highest",
                plot.right(), titleTop + kDenseNoteDrop, kAxisFont, Align::Right);
  }
}

// Each gap in the readings as plain paper, over the category bands, so
// that nothing in the chart suggests readings where there were none.
void drawGaps(PdfCanvas& canvas, const Plot& plot, const ChartSeries& series,
              const std::vector<bool>& afterGap) {
  cairo_t* cr = canvas.cr();
  for (std::size_t k = 1; k < series.points.size(); ++k) {
    if (!afterGap[k]) continue;
    const double left = plot.xOf(series.points[k - 1].first) + kGapInset;
    const double right = plot.xOf(series.points[k].first) - kGapInset;
    if (right <= left) continue;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, left, plot.box.top, right - left, plot.box.height);
    cairo_fill(cr);
    if (right - left < canvas.textWidth(kGapNote, kGapNoteFont) + 2 * kGapNoteRoom) continue;
    cairo_set_source_rgb(cr, kGapNoteGrey, kGapNoteGrey, kGapNoteGrey);
    canvas.text(kGapNote, (left + right) / 2, plot.box.top + plot.box.height / 2 - kEmptyNoteRaise,
                kGapNoteFont, Align::Centre);
  }
}

}  // namespace

void drawTimeChart(PdfCanvas& canvas, const Box& box, const Axis& days, const ChartSeries& series) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  canvas.text(series.title, box.left, box.top, kTitleFont);
  const Box area{box.left + kValueLabelWidth, box.top + kTitleHeight,
                 box.width - kValueLabelWidth - kBandLabelWidth,
                 box.height - kTitleHeight - kDateLabelHeight};
  const Plot plot{area, days, valueAxisOf(series, area.height)};
  const std::vector<bool> afterGap = gapsOf(series.points);
  drawBands(cr, plot, series.bands);
  drawBandEdges(cr, plot, series.bands);
  drawGaps(canvas, plot, series, afterGap);
  drawGrid(canvas, plot);
  drawBandNames(canvas, plot, series.bands);
  drawFrame(cr, plot);
  if (series.points.empty()) {
    canvas.text("No values recorded", plot.box.left + plot.box.width / 2,
                plot.box.top + plot.box.height / 2 - kEmptyNoteRaise, kEmptyNoteFont, Align::Centre);
  } else {
    drawPoints(canvas, plot, series, afterGap, box.top);
  }
  cairo_restore(cr);
}

}  // namespace kov::reports
