#include "reports/time_chart.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kov::reports {
namespace {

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

const Font kTitleFont{.size = 9, .bold = true};
const Font kAxisFont{.size = 6.5};
const Font kBandFont{.size = 6.5, .bold = true};
const Font kEmptyNoteFont{.size = 8};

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
};

int spanDays(const Axis& days, double spans) {
  return std::max(1, static_cast<int>(std::ceil((days.to - days.from) / std::max(1.0, spans))));
}

// The points (by day) gathered into spans of equal length.
std::vector<Span> spansOf(const std::vector<std::pair<double, double>>& points, const Axis& days,
                          double spans) {
  const int length = spanDays(days, spans);
  std::vector<Span> result;
  double dayTotal = 0;
  double total = 0;
  int count = 0;
  long current = 0;
  for (const auto& [day, value] : points) {
    const long index = static_cast<long>(std::floor((day - days.from) / length));
    if (count > 0 && index != current) {
      result.back().day = dayTotal / count;
      result.back().average = total / count;
      count = 0;
    }
    if (count == 0) {
      result.push_back({day, value, value, value});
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
// room above and below so that no marker sits on the frame.
Axis valueAxisOf(const ChartSeries& series, double plotHeight) {
  double lowest = series.showFrom;
  double highest = series.showTo;
  bool any = series.showFrom != series.showTo;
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

// A path through the points, given as (day, value) by `at`.
template <typename Points, typename At>
void tracePath(cairo_t* cr, const Plot& plot, const Points& points, At at) {
  bool first = true;
  for (const auto& point : points) {
    const auto [day, value] = at(point);
    if (first)
      cairo_move_to(cr, plot.xOf(day), plot.yOf(value));
    else
      cairo_line_to(cr, plot.xOf(day), plot.yOf(value));
    first = false;
  }
}

// The spread of each span, lowest to highest, as a see-through shade so
// that the bands still show behind it.
void drawSpread(cairo_t* cr, const Plot& plot, const std::vector<Span>& spans, Colour colour) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, kSpreadAlpha);
  tracePath(cr, plot, spans, [](const Span& span) { return std::pair{span.day, span.highest}; });
  for (std::size_t k = spans.size(); k-- > 0;)
    cairo_line_to(cr, plot.xOf(spans[k].day), plot.yOf(spans[k].lowest));
  cairo_close_path(cr);
  cairo_fill(cr);
}

// The line: through each span's average when dense, else through every
// point, with a marker on each.
void drawLine(cairo_t* cr, const Plot& plot, const ChartSeries& series, const std::vector<Span>* spans) {
  setColour(cr, series.style.colour);
  cairo_set_line_width(cr, kSeriesLineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_dash(cr, series.style.dashes.data(), static_cast<int>(series.style.dashes.size()), 0);
  if (spans != nullptr)
    tracePath(cr, plot, *spans, [](const Span& span) { return std::pair{span.day, span.average}; });
  else
    tracePath(cr, plot, series.points, [](const std::pair<double, double>& point) { return point; });
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  if (spans != nullptr) return;
  const double size = series.points.size() > kManyMarkers ? kSmallMarker : kMarker;
  for (const auto& [day, value] : series.points)
    drawMarker(cr, plot.xOf(day), plot.yOf(value), series.style, size);
}

// The points inside the frame; more than the plot has room for are drawn
// as the spread and average of each short span, and the chart says so.
void drawPoints(PdfCanvas& canvas, const Plot& plot, const ChartSeries& series, double titleTop) {
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, plot.box.left, plot.box.top, plot.box.width, plot.box.height);
  cairo_clip(cr);
  const double spanCount = plot.box.width / kSpanWidth;
  const auto spans = spansOf(series.points, plot.days, spanCount);
  const bool dense = series.points.size() > static_cast<std::size_t>(plot.box.width / kPointWidth);
  if (dense) drawSpread(cr, plot, spans, series.style.colour);
  drawLine(cr, plot, series, dense ? &spans : nullptr);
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

}  // namespace

void drawTimeChart(PdfCanvas& canvas, const Box& box, const Axis& days, const ChartSeries& series) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  canvas.text(series.title, box.left, box.top, kTitleFont);
  const Box area{box.left + kValueLabelWidth, box.top + kTitleHeight,
                 box.width - kValueLabelWidth - kBandLabelWidth,
                 box.height - kTitleHeight - kDateLabelHeight};
  const Plot plot{area, days, valueAxisOf(series, area.height)};
  drawBands(cr, plot, series.bands);
  drawGrid(canvas, plot);
  drawBandEdges(cr, plot, series.bands);
  drawBandNames(canvas, plot, series.bands);
  drawFrame(cr, plot);
  if (series.points.empty()) {
    canvas.text("No values recorded", plot.box.left + plot.box.width / 2,
                plot.box.top + plot.box.height / 2 - kEmptyNoteRaise, kEmptyNoteFont, Align::Centre);
  } else {
    drawPoints(canvas, plot, series, box.top);
  }
  cairo_restore(cr);
}

}  // namespace kov::reports
