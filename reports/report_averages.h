#pragma once
// The averages in the report for the doctor: the lines of the first page
// (the period's mean pressures, the mornings' and evenings' apart, and the
// whole history's beside them) and the pages of weekly and monthly averages.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/reading.h"
#include "history/reading_statistics.h"
#include "reports/pdf_canvas.h"

namespace kov::reports {

// The first page's lines of averages from `top`, at `left`; returns where
// the next line goes. `whole` is the whole history's, for a period that is
// not the whole.
double drawAverageLines(PdfCanvas& canvas, double left, double top,
                        std::span<const history::Reading> readings,
                        const std::optional<history::Averages>& whole);

// The lines of the averages pages: a heading for the weeks (when the
// period holds few enough of them to read) and for the months, then a
// line for each.
struct AveragesLine {
  enum class Kind { Heading, Row };
  Kind kind = Kind::Row;
  history::AverageSpan span = history::AverageSpan::Week;
  history::SpanAverages row;
};
struct AveragesPages {
  std::vector<AveragesLine> lines;
  bool timed = false;               // some reading has a time: morning and evening columns
  std::vector<std::size_t> starts;  // where each page starts, and the end
};
// Weekly averages are listed for at most this many weeks; months always.
// `linesPerPage` as the table of readings has them.
inline constexpr std::size_t kMostWeeksListed = 27;
AveragesPages averagesPages(std::span<const history::Reading> readings, int linesPerPage);

// One page of them: lines [first, last) from `top`, at `left`.
void drawAveragesPage(PdfCanvas& canvas, double left, double top, const AveragesPages& pages,
                      std::size_t first, std::size_t last, const history::DisplayUnits& units);

}  // namespace kov::reports
