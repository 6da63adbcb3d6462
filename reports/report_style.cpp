#include "reports/report_style.h"

#include <array>
#include <string>

#include "history/signs.h"

namespace kov::reports {
namespace {

using history::BpCategory;

// Each a clear step darker than the one below it, also in grey; by
// BpCategory.
constexpr std::array<Colour, history::kBpCategoryCount> kCategoryFills{{
    {0.91, 0.98, 0.91},  // normal
    {1.00, 0.90, 0.62},  // elevated
    {0.99, 0.78, 0.55},  // stage 1
    {0.95, 0.64, 0.60},  // stage 2
    {0.82, 0.50, 0.55},  // crisis
}};
constexpr double kTop = 1000;  // above any axis

}  // namespace

LineStyle lineStyleOf(history::Sign sign) {
  const history::ChartStyle& chart = history::describe(sign).chart;
  return {chart.colour, chart.marker, chart.filled, {chart.dashes.begin(), chart.dashes.end()}};
}

std::vector<Band> bandsOf(history::Sign sign) {
  const auto limits = history::describe(sign).categories;
  std::vector<Band> bands;
  for (std::size_t k = 0; k < limits.size(); ++k) {
    const double to = k + 1 < limits.size() ? limits[k + 1].from : kTop;
    bands.push_back({limits[k].from, to, std::string(history::categoryName(limits[k].category)),
                     kCategoryFills[static_cast<std::size_t>(limits[k].category)]});
  }
  return bands;
}

}  // namespace kov::reports
