#include "reports/chart_axes.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "history/calendar_day.h"

namespace kov::reports {
namespace {

using namespace std::chrono;

year_month_day dateOf(int day) {
  return year_month_day{sys_days{days{day}}};
}
int dayOf(const year_month_day& date) {
  return static_cast<int>(sys_days{date}.time_since_epoch().count());
}

std::string label(const year_month_day& date, int parts) {
  char text[16];
  if (parts == 1)
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(date.year()));
  else if (parts == 2)
    std::snprintf(text, sizeof text, "%04d-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()));
  else
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

enum class Unit { Day, Month, Year };
struct Step {
  Unit unit;
  int count;
};
// Finest first: timeAxis takes the first step that fits, so the order decides the result. The
// month counts divide 12, so ticks fall on the same months every year.
constexpr std::array<Step, 16> kSteps = {{{Unit::Day, 1},
                                          {Unit::Day, 2},
                                          {Unit::Day, 7},
                                          {Unit::Day, 14},
                                          {Unit::Month, 1},
                                          {Unit::Month, 2},
                                          {Unit::Month, 3},
                                          {Unit::Month, 6},
                                          {Unit::Year, 1},
                                          {Unit::Year, 2},
                                          {Unit::Year, 5},
                                          {Unit::Year, 10},
                                          {Unit::Year, 20},
                                          {Unit::Year, 50},
                                          {Unit::Year, 100},
                                          {Unit::Year, 1000}}};

std::vector<Tick> ticksOf(Step step, int from, int to) {
  std::vector<Tick> ticks;
  if (step.unit == Unit::Day) {
    // Weeks start on a Monday; 1970-01-05 was one.
    const int base = step.count >= 7 ? 4 : 0;
    // Goes up to the next day a multiple of count away from base. Adding count keeps the remainder
    // from being negative: from 10 with count 7 and base 4 gives (-6 + 7) % 7 = 1, so day 11, a
    // Monday.
    int day = from + ((base - from) % step.count + step.count) % step.count;
    for (; day <= to; day += step.count) ticks.push_back({static_cast<double>(day), label(dateOf(day), 3)});
    return ticks;
  }
  const year_month_day start = dateOf(from);
  if (step.unit == Unit::Month) {
    year_month_day date = start.year() / start.month() / 1;
    if (dayOf(date) < from) date = date + months{1};
    // Goes on to a month whose number, counted from zero, is a multiple of count: with 3, February
    // moves to April.
    while ((static_cast<unsigned>(date.month()) - 1) % static_cast<unsigned>(step.count) != 0)
      date += months{1};
    for (; dayOf(date) <= to; date += months{step.count})
      ticks.push_back({static_cast<double>(dayOf(date)), label(date, 2)});
    return ticks;
  }
  int y = static_cast<int>(start.year());
  if (dayOf(year{y} / January / 1) < from) ++y;
  // Rounds up to a multiple of count: 2023 with 5 adds 2 and gives 2025.
  y += ((-y) % step.count + step.count) % step.count;
  for (; y <= 9999 && dayOf(year{y} / January / 1) <= to; y += step.count) {
    ticks.push_back({static_cast<double>(dayOf(year{y} / January / 1)), label(year{y} / January / 1, 1)});
  }
  return ticks;
}

}  // namespace

std::optional<int> dayNumber(std::string_view text) {
  const auto date = history::calendarDay(text);
  if (!date) return std::nullopt;
  return dayOf(*date);
}

std::string isoDate(int day) {
  return label(dateOf(day), 3);
}

Axis timeAxis(int first, int last, int maxTicks) {
  Axis axis;
  int from = first;
  int to = last;
  // A single day, or a few, still get an axis a week either side, dated.
  if (last - first < 14) {
    const double middle = (first + last) / 2.0;
    axis.from = middle - 7;
    axis.to = middle + 7;
    from = static_cast<int>(std::ceil(axis.from));
    to = static_cast<int>(std::floor(axis.to));
  } else {
    // The room either side stays undated: a date there would lie before
    // the period or after the day the report was made.
    const double pad = (last - first) * 0.03;
    axis.from = first - pad;
    axis.to = last + pad;
  }
  for (const Step step : kSteps) {
    auto ticks = ticksOf(step, from, to);
    if (static_cast<int>(ticks.size()) <= maxTicks) {
      axis.ticks = std::move(ticks);
      break;
    }
  }
  return axis;
}

Axis valueAxis(double lowest, double highest, int maxTicks) {
  // Equal values would make the rough step 0, which has no logarithm; 70 to 70 becomes 65 to 75.
  if (highest - lowest < 1e-9) {
    lowest -= 5;
    highest += 5;
  }
  // N ticks have N - 1 gaps. For 62 to 97 and 6 ticks, rough is 7 and magnitude 1, so the step is
  // 10 and the axis runs from 60 to 100.
  const double rough = (highest - lowest) / std::max(1, maxTicks - 1);
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  double step = magnitude * 10;
  for (const double nice : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (nice * magnitude >= rough) {
      step = nice * magnitude;
      break;
    }
  }
  Axis axis;
  axis.from = std::floor(lowest / step) * step;
  axis.to = std::ceil(highest / step) * step;
  // The half step of slack keeps the last tick when repeated adding leaves v slightly above
  // axis.to.
  for (double v = axis.from; v <= axis.to + step / 2; v += step) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(v * 1000) / 1000);
    axis.ticks.push_back({v, text});
  }
  return axis;
}

}  // namespace kov::reports
