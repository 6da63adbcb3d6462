#pragma once
// One chart of a sign over time: its values as a line with markers, behind
// them the bands of its categories, with labelled axes. Told apart by line
// style, marker and labels, so it reads in black and white too.
#include <string>
#include <utility>
#include <vector>

#include "history/signs.h"
#include "reports/chart_axes.h"
#include "reports/pdf_canvas.h"

namespace kov::reports {

struct Box {
  double left, top, width, height;
};

using Colour = history::Rgb;

struct Band {
  double from, to;  // values; `to` may lie above the axis
  std::string label;
  Colour fill;
};

using Marker = history::ChartMarker;

struct LineStyle {
  Colour colour;
  Marker marker;
  bool filled;
  std::vector<double> dashes;  // empty for a solid line
};

struct ChartSeries {
  std::string title;                              // "Systolic (mmHg)"
  std::vector<std::pair<double, double>> points;  // day number, value; by day
  std::vector<Band> bands;                        // from the lowest up
  double showFrom = 0, showTo = 0;                // values always on the axis (none when equal)
  LineStyle style;
};

// `days` is the time axis shared by every chart of the report.
void drawTimeChart(PdfCanvas& canvas, const Box& box, const Axis& days, const ChartSeries& series);

}  // namespace kov::reports
