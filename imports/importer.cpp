#include "imports/importer.h"

#include <chrono>
#include <cstdio>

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
  const double own = *number * *factor;
  if (own >= info.plausible.low && own <= info.plausible.high) return std::nullopt;
  const std::string unit = value.unit.empty() ? std::string(info.unit) : value.unit;
  return name + " " + value.text + (value.unit.empty() ? "" : " " + value.unit) + " is outside " +
         numberText(info.plausible.low / *factor) + "-" + numberText(info.plausible.high / *factor) + " " +
         unit;
}

// The last date a reading may have: a day after today.
std::string latestDate(std::chrono::system_clock::time_point now) {
  const std::time_t later = std::chrono::system_clock::to_time_t(now + std::chrono::hours(24));
  std::tm local{};
  ::localtime_r(&later, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// The reading as the history keeps it, or why it is refused.
std::variant<history::Reading, std::string> checked(const ImportedReading& read, const ImportOptions& options,
                                                    const std::string& latest) {
  if (read.date.empty()) return std::string("no date");
  if (read.date > latest) return "the date " + read.date + " is more than a day in the future";
  history::Reading reading;
  reading.date = read.date;
  reading.calendarDate = true;
  reading.time = read.time;
  reading.utcOffsetMinutes = read.utcOffsetMinutes;
  reading.note = read.note;
  reading.sourceFormat = options.formatName;
  reading.sourceFile = options.fileName;
  bool any = false;
  for (std::size_t s = 0; s < history::kSignCount; ++s) {
    const std::optional<ReadValue>& value = read.values[s];
    if (!value) continue;
    if (std::optional<std::string> problem = valueProblem(static_cast<Sign>(s), *value)) return *problem;
    reading.text[s] = value->text;
    reading.unit[s] = value->unit;
    any = true;
  }
  if (!any) return std::string("no values");
  return reading;
}

}  // namespace

ImportSummary importRows(history::HistoryStore& store, const history::MemberIdentity& member, RowSource& rows,
                         const ImportOptions& options) {
  ImportSummary summary;
  const std::string latest = latestDate(options.now);
  history::ImportBatch batch = store.beginImport(member);
  int read = 0;
  while (std::optional<ReadRow> row = rows.next()) {
    if (++read % kProgressEvery == 0 && options.progress) options.progress(read);
    if (const RejectedRow* rejected = std::get_if<RejectedRow>(&*row)) {
      summary.rejected.push_back(*rejected);
      continue;
    }
    const ImportedReading& imported = std::get<ImportedReading>(*row);
    std::variant<history::Reading, std::string> reading = checked(imported, options, latest);
    if (const std::string* why = std::get_if<std::string>(&reading)) {
      summary.rejected.push_back({imported.line, *why});
      continue;
    }
    const history::Reading& kept = std::get<history::Reading>(reading);
    if (const std::optional<std::int64_t> known = batch.match(kept)) {
      ++summary.known;
      if (options.replace) {
        batch.replace(*known, kept);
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
