#include "imports/importer.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "history/calendar_day.h"
#include "history/signs.h"
#include "history/units.h"

namespace kov::imports {
namespace {

using history::Sign;

constexpr int kProgressEvery = 4096;

std::string numberText(double value) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%g", value);
  return digits;
}

// Why a value cannot be kept, or nothing when it can.
std::optional<std::string> valueProblem(Sign sign, const ReadValue& value) {
  const history::SignInfo& info = history::describe(sign);
  const std::string name(info.csvColumn);
  const std::optional<double> number = history::plainDecimal(value.text);
  if (!number) return name + " '" + value.text + "' is not a number";
  const std::optional<double> factor = history::factorToOwn(sign, value.unit);
  if (!factor) return name + " unit '" + value.unit + "' is not one the history keeps";
  // A value in another unit was rounded where it was written (the log's
  // 40 lb as 18.1 kg): it is taken when its unrounded value may be in range.
  const std::size_t point = value.text.find('.');
  const double half = value.unit.empty()
                          ? 0
                          : 0.5 / std::pow(10.0, point == std::string::npos
                                                     ? 0.0
                                                     : static_cast<double>(value.text.size() - point - 1));
  if ((*number + half) * *factor >= info.plausible.low && (*number - half) * *factor <= info.plausible.high)
    return std::nullopt;
  const std::string unit = value.unit.empty() ? std::string(info.unit) : value.unit;
  return name + " " + value.text + (value.unit.empty() ? "" : " " + value.unit) + " is outside " +
         numberText(info.plausible.low / *factor) + "-" + numberText(info.plausible.high / *factor) + " " +
         unit;
}

// Fills `reading` (whose source is already set) with what was read, or
// says why the row is refused. The reading is one for the whole file, so
// that no row copies the source's names again.
std::optional<std::string> problemFilling(history::Reading& reading, ImportedReading& read,
                                          const std::string& latest) {
  if (read.date.empty()) return std::string("no date");
  if (read.date > latest) return "the date " + read.date + " is more than a day in the future";
  bool any = false;
  for (std::size_t s = 0; s < history::kSignCount; ++s) {
    std::optional<ReadValue>& value = read.values[s];
    reading.text[s].clear();
    reading.unit[s].clear();
    if (!value) continue;
    if (std::optional<std::string> problem = valueProblem(static_cast<Sign>(s), *value)) return problem;
    reading.text[s] = std::move(value->text);
    reading.unit[s] = std::move(value->unit);
    any = true;
  }
  if (!any) return std::string("no values");
  reading.date = std::move(read.date);
  reading.time = std::move(read.time);
  reading.utcOffsetMinutes = read.utcOffsetMinutes;
  reading.note = std::move(read.note);
  return std::nullopt;
}

}  // namespace

ImportSummary importRows(history::HistoryStore& store, const history::MemberIdentity& member, RowSource& rows,
                         const ImportOptions& options) {
  ImportSummary summary;
  const std::string latest = history::latestReadingDate(options.now);
  history::ImportBatch batch = store.beginImport(member);
  history::Reading kept;
  kept.calendarDate = true;
  kept.sourceFormat = options.formatName;
  kept.sourceFile = options.fileName;
  int read = 0;
  while (std::optional<ReadRow> row = rows.next()) {
    if (++read % kProgressEvery == 0 && options.progress) options.progress(read);
    if (RejectedRow* rejected = std::get_if<RejectedRow>(&*row)) {
      summary.rejected.push_back(std::move(*rejected));
      continue;
    }
    ImportedReading& imported = std::get<ImportedReading>(*row);
    if (std::optional<std::string> why = problemFilling(kept, imported, latest)) {
      summary.rejected.push_back({imported.line, std::move(*why)});
      continue;
    }
    if (const std::optional<std::int64_t> known = batch.match(kept)) {
      ++summary.known;
      if (options.replace && batch.replace(*known, kept)) {
        ++summary.replaced;
        if (summary.preview.size() < options.previewCount) summary.preview.push_back(kept);
      }
      continue;
    }
    batch.add(kept);
    ++summary.added;
    if (summary.preview.size() < options.previewCount) summary.preview.push_back(kept);
  }
  if (!options.dryRun) {
    batch.commit();
    summary.stored = true;
  }
  return summary;
}

}  // namespace kov::imports
