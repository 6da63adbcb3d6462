// The report's chart of one sign, drawn into a real PDF and painted by
// poppler: what lies on the page where the readings have a gap.
#include "reports/time_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/headless/headless_machine.h"
#include "reports/pdf_canvas.h"
#include "tests/reports/pdf_reading.h"

namespace kov::reports {
namespace {

using headless::HeadlessMachine;

constexpr Box kChart{40, 60, 500, 220};
constexpr int kColoured = 24;  // chroma that no grey, black or antialiased grey edge reaches

// Readings every `step` days from `first`, `count` of them, rising and falling.
void addReadings(std::vector<std::pair<double, double>>& points, int first, int step, int count) {
  for (int k = 0; k < count; ++k) points.emplace_back(first + k * step, 120 + 15 * (k % 3));
}

ChartSeries series(std::vector<std::pair<double, double>> points) {
  ChartSeries s;
  s.title = "Systolic (mmHg)";
  s.points = std::move(points);
  s.bands = {{0, 130, "Normal", {0.85, 0.95, 0.85}}, {130, 400, "High", {0.98, 0.85, 0.80}}};
  s.style = {{0.05, 0.15, 0.55}, Marker::Circle, true, {}};
  return s;
}

// The chart alone on an A4 page, painted.
test::PageImage painted(HeadlessMachine& hm, const ChartSeries& s) {
  PdfCanvas canvas(a4Paper());
  const int first = static_cast<int>(s.points.front().first);
  const int last = static_cast<int>(s.points.back().first);
  drawTimeChart(canvas, kChart, timeAxis(first, last, 8), s);
  const std::filesystem::path pdf = hm.file("chart.pdf");
  std::ofstream(pdf, std::ios::binary) << canvas.finish();
  return test::pdfPageImage(pdf, 1);
}

// The runs of page columns across the chart (left to right) in which some
// pixel of the plot's height is coloured: the bands, the line, the shade.
std::vector<std::pair<int, int>> colouredRuns(const test::PageImage& image) {
  std::vector<std::pair<int, int>> runs;
  // Inside the frame: below the title, above the dates.
  const int top = static_cast<int>(kChart.top) + 20;
  const int bottom = static_cast<int>(kChart.top + kChart.height) - 20;
  for (int x = static_cast<int>(kChart.left); x < static_cast<int>(kChart.left + kChart.width); ++x) {
    bool coloured = false;
    for (int y = top; y < bottom && !coloured; ++y) coloured = image.chroma(x, y) > kColoured;
    if (!coloured) continue;
    if (!runs.empty() && runs.back().second == x - 1)
      runs.back().second = x;
    else
      runs.emplace_back(x, x);
  }
  return runs;
}

TEST(TimeChart, AGapInTheReadingsIsLeftBlankNotBridged) {
  struct Case {
    const char* what;
    int step;   // days between readings on either side of the gap
    int count;  // readings on either side
  };
  // Weekly readings draw every point; daily ones too many for the width
  // are drawn as each span's average over a shade from lowest to highest.
  const Case cases[] = {{"weekly, each point", 7, 10}, {"daily, spans and shade", 1, 300}};
  for (const Case& c : cases) {
    HeadlessMachine hm;
    std::vector<std::pair<double, double>> points;
    addReadings(points, 0, c.step, c.count);
    const int after = (c.count - 1) * c.step + 700;  // 23 months without a reading
    addReadings(points, after, c.step, c.count);
    const auto runs = colouredRuns(painted(hm, series(points)));
    // The plot is coloured on either side of the gap and nowhere between:
    // no band, no line and no shade across the 700 days.
    ASSERT_EQ(runs.size(), 2u) << c.what;
    const double plotWidth = kChart.width - 70;  // less the value labels and the band names
    const double days = after + (c.count - 1) * c.step;
    const double gapWidth = 700 / days / 1.06 * plotWidth;  // the axis has 3% to spare at each end
    EXPECT_GT(runs[1].first - runs[0].second, gapWidth - 12) << c.what;
  }
}

TEST(TimeChart, ReadingsWithoutAGapAreOneColouredStretch) {
  HeadlessMachine hm;
  std::vector<std::pair<double, double>> points;
  addReadings(points, 0, 30, 24);  // monthly for two years: no gap
  EXPECT_EQ(colouredRuns(painted(hm, series(points))).size(), 1u);
}

// A sign without a single value in the period: the chart says so and
// its value axis carries no numbers, least of all below zero, which no
// weight, pulse or blood fat can be.
TEST(TimeChart, AChartWithoutValuesShowsNoScale) {
  struct Case {
    const char* what;
    double showFrom, showTo;
    std::vector<const char*> labels;  // the value labels the chart must show
  };
  const Case cases[] = {{"no values always shown", 0, 0, {}},
                        {"the category limits always shown", 80, 140, {"80", "140"}}};
  for (const Case& c : cases) {
    HeadlessMachine hm;
    ChartSeries s = series({});
    s.title = "Triglyceride (mmol/L)";
    s.showFrom = c.showFrom;
    s.showTo = c.showTo;
    PdfCanvas canvas(a4Paper());
    drawTimeChart(canvas, kChart, timeAxis(20000, 20090, 8), s);
    const std::filesystem::path pdf = hm.file("chart.pdf");
    std::ofstream(pdf, std::ios::binary) << canvas.finish();
    const std::string page = test::pdfPages(pdf).at(0);
    EXPECT_NE(page.find("No values recorded"), std::string::npos) << c.what;
    // The words that are numbers: the value labels (the dates are not).
    std::vector<std::string> numbers;
    std::istringstream words(page);
    for (std::string word; words >> word;) {
      if (word.find_first_not_of("-.0123456789") == std::string::npos &&
          word.find('-', 1) == std::string::npos)
        numbers.push_back(word);
    }
    for (const std::string& number : numbers)
      EXPECT_NE(number.front(), '-') << c.what << ": a value below zero on the scale";
    for (const char* label : c.labels)
      EXPECT_NE(std::find(numbers.begin(), numbers.end(), label), numbers.end()) << c.what << " " << label;
    if (c.labels.empty()) {
      EXPECT_TRUE(numbers.empty()) << c.what << ": a scale for no values";
    }
  }
}

}  // namespace
}  // namespace kov::reports
