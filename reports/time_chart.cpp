/*
 * Draws one chart in layers, each painted over the one before: category bands, grid and labels,
 * band edges and names, frame, then the values. Few points are joined one by one and get markers;
 * many are gathered into spans of whole days and shown as a shade with an average line. xOf and
 * yOf map dates and values to the page, from the day axis handed in and a value axis worked out
 * here. The points must come in order of day, since line and spans follow them as given.
 */
#include "reports/time_chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace kov::reports {
namespace {

// Points kept free around the plot: a box 200 wide and 120 high leaves a plot of 130 (200 - 30 -
// 40) by 94 (120 - 14 - 12).
constexpr double kTitleHeight = 14;
constexpr double kValueLabelWidth = 30;
constexpr double kDateLabelHeight = 12;
constexpr double kBandLabelWidth = 40;

const Font kTitleFont{.size = 9, .bold = true};
const Font kAxisFont{.size = 6.5};
const Font kBandFont{.size = 6.5, .bold = true};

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
    // White first, so the series line does not show through a hollow marker; the path is preserved
    // for the outline.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    setColour(cr, style.colour);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
  }
}

// While a span is being gathered, day and average hold those of its first point; spansOf puts in
// the means when it closes the span.
struct Span {
  double day;  // the middle of the span's points
  double lowest, highest, average;
};

// The length of a span in whole days, rounded up and at least 1: 365 days in 52 spans is 7.02, so
// 8 days.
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
    // With days.from at 100 and a length of 8, day 107 falls in span 0 and day 108 in span 1. Only
    // a point opens a span, so a gap in the days leaves no empty one.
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
  // No later point closes the last span, so it is closed here.
  if (count > 0) {
    result.back().day = dayTotal / count;
    result.back().average = total / count;
  }
  return result;
}

}  // namespace

void drawTimeChart(PdfCanvas& canvas, const Box& box, const Axis& days, const ChartSeries& series) {
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  canvas.text(series.title, box.left, box.top, kTitleFont);

  const Box plot{box.left + kValueLabelWidth, box.top + kTitleHeight,
                 box.width - kValueLabelWidth - kBandLabelWidth,
                 box.height - kTitleHeight - kDateLabelHeight};
  double lowest = series.showFrom;
  double highest = series.showTo;
  // Equal limits mean no range to keep, and the first value then sets both ends. With 100 to 150
  // kept, values 118 and 162 give 100 to 162.
  bool any = series.showFrom != series.showTo;
  for (const auto& [day, value] : series.points) {
    lowest = any ? std::min(lowest, value) : value;
    highest = any ? std::max(highest, value) : value;
    any = true;
  }
  // A little room above and below, so no marker sits on the frame.
  const double room = std::max(1.0, (highest - lowest) * 0.04);
  // The room is at least 1, so a single value of 70 asks for an axis from 69 to 71 rather than one
  // of no height, by which yOf could not divide.
  const Axis values =
      valueAxis(lowest - room, highest + room, std::max(3, static_cast<int>(plot.height / 22)));
  const auto xOf = [&](double day) {
    return plot.left + (day - days.from) / (days.to - days.from) * plot.width;
  };
  // Page y grows downwards, so values are measured up from the plot's bottom edge.
  const auto yOf = [&](double value) {
    return plot.top + plot.height - (value - values.from) / (values.to - values.from) * plot.height;
  };

  // The category bands behind everything.
  for (const Band& band : series.bands) {
    // Cut to the axis. The smaller y is the upper edge, so a band wholly outside comes out with a
    // height of zero or less.
    const double top = yOf(std::min(band.to, values.to));
    const double bottom = yOf(std::max(band.from, values.from));
    if (bottom - top <= 0) continue;
    setColour(cr, band.fill);
    cairo_rectangle(cr, plot.left, top, plot.width, bottom - top);
    cairo_fill(cr);
  }

  // Grid lines and the value labels.
  cairo_set_line_width(cr, 0.3);
  for (const Tick& tick : values.ticks) {
    const double y = yOf(tick.at);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
    cairo_move_to(cr, plot.left, y);
    cairo_line_to(cr, plot.left + plot.width, y);
    cairo_stroke(cr);
    // canvas.text draws in the current colour, so it goes back to black after the grey line.
    cairo_set_source_rgb(cr, 0, 0, 0);
    canvas.text(tick.label, plot.left - 3, y - 4.2, kAxisFont, Align::Right);
  }
  for (const Tick& tick : days.ticks) {
    const double x = xOf(tick.at);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
    cairo_move_to(cr, x, plot.top);
    cairo_line_to(cr, x, plot.top + plot.height + 2);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    canvas.text(tick.label, x, plot.top + plot.height + 2.5, kAxisFont, Align::Centre);
  }
  // A dashed line where one band meets the next, so they part in grey too.
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  cairo_set_line_width(cr, 0.5);
  const double edgeDashes[] = {2, 2};
  cairo_set_dash(cr, edgeDashes, 2, 0);
  for (const Band& band : series.bands) {
    if (band.from <= values.from || band.from >= values.to) continue;
    cairo_move_to(cr, plot.left, yOf(band.from));
    cairo_line_to(cr, plot.left + plot.width, yOf(band.from));
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  // Each band's name beside the plot, where no line can cover it.
  for (const Band& band : series.bands) {
    const double top = yOf(std::min(band.to, values.to));
    const double bottom = yOf(std::max(band.from, values.from));
    if (bottom - top < 7) continue;
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    canvas.text(band.label, plot.left + plot.width + 3, (top + bottom) / 2 - 4, kBandFont);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, plot.left, plot.top, plot.width, plot.height);
  cairo_stroke(cr);

  if (series.points.empty()) {
    canvas.text("No values recorded", plot.left + plot.width / 2, plot.top + plot.height / 2 - 5,
                Font{.size = 8}, Align::Centre);
    cairo_restore(cr);
    return;
  }

  // Keeps lines, shade and markers from running over the labels when a day lies outside the axis.
  cairo_rectangle(cr, plot.left, plot.top, plot.width, plot.height);
  cairo_clip(cr);
  // More points than the plot has room for: the spread of each short span
  // as a shade, its average as the line.
  const auto spans = spansOf(series.points, days, plot.width / 2.5);
  // A plot 130 wide takes up to 43 points one by one; with 44 it is dense.
  const bool dense = series.points.size() > static_cast<std::size_t>(plot.width / 3);
  if (dense) {
    // See-through, so the bands still show behind it.
    cairo_set_source_rgba(cr, series.style.colour.r, series.style.colour.g, series.style.colour.b, 0.3);
    for (std::size_t k = 0; k < spans.size(); ++k) {
      const Span& span = spans[k];
      if (k == 0)
        cairo_move_to(cr, xOf(span.day), yOf(span.highest));
      else
        cairo_line_to(cr, xOf(span.day), yOf(span.highest));
    }
    // Back along the lowest values from right to left, which completes the shade's outline. The
    // test comes before the decrement, so the unsigned k stops at 0.
    for (std::size_t k = spans.size(); k-- > 0;) cairo_line_to(cr, xOf(spans[k].day), yOf(spans[k].lowest));
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  setColour(cr, series.style.colour);
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_dash(cr, series.style.dashes.data(), static_cast<int>(series.style.dashes.size()), 0);
  if (dense) {
    for (std::size_t k = 0; k < spans.size(); ++k) {
      if (k == 0)
        cairo_move_to(cr, xOf(spans[k].day), yOf(spans[k].average));
      else
        cairo_line_to(cr, xOf(spans[k].day), yOf(spans[k].average));
    }
  } else {
    bool first = true;
    for (const auto& [day, value] : series.points) {
      if (first)
        cairo_move_to(cr, xOf(day), yOf(value));
      else
        cairo_line_to(cr, xOf(day), yOf(value));
      first = false;
    }
  }
  cairo_stroke(cr);
  // Markers come next, and the hollow ones need solid outlines.
  cairo_set_dash(cr, nullptr, 0, 0);
  if (!dense) {
    const double size = series.points.size() > 40 ? 1.6 : 2.4;
    for (const auto& [day, value] : series.points) drawMarker(cr, xOf(day), yOf(value), series.style, size);
  }
  // The caption stands in the title row, above the clipped plot. This lifts a clip set by the
  // caller as well, which cairo_restore brings back.
  cairo_reset_clip(cr);
  if (dense) {
    // The number of spans must be the one given to spansOf, or the caption would name another
    // length.
    canvas.text("line: average of each span of " + std::to_string(spanDays(days, plot.width / 2.5)) +
                    " days; shade: lowest to highest",
                plot.left + plot.width, box.top + 1, kAxisFont, Align::Right);
  }
  cairo_restore(cr);
}

}  // namespace kov::reports
