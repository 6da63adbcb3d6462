#include <algorithm>
#include <sstream>

#include "history/signs.h"
#include "history/units.h"
#include "imports/apple_health.h"
#include "imports/csv_reader.h"
#include "imports/date_shapes.h"
#include "imports/format.h"
#include "imports/header_names.h"

namespace kov::imports {
namespace {

using history::Sign;

Column value(std::string name, Sign sign, std::string unit = "") {
  return {std::move(name), Field::Value, sign, std::move(unit)};
}
Column field(std::string name, Field what) {
  return {std::move(name), what, Sign::Age, ""};
}

const std::vector<std::string> kCommonShapes = {"%Y-%m-%d %H:%M:%S",
                                                "%Y-%m-%d %H:%M:%S.%f",
                                                "%Y-%m-%dT%H:%M:%S",
                                                "%Y-%m-%dT%H:%M:%S%z",
                                                "%Y-%m-%d %H:%M:%S %z",
                                                "%Y-%m-%d %H:%M",
                                                "%Y-%m-%dT%H:%M",
                                                "%Y-%m-%d",
                                                "%Y/%m/%d %H:%M:%S",
                                                "%Y/%m/%d %H:%M",
                                                "%Y/%m/%d",
                                                "%d.%m.%Y - %H:%M",
                                                "%d.%m.%Y %H:%M:%S",
                                                "%d.%m.%Y %H:%M",
                                                "%d.%m.%Y",
                                                "%b %d %Y",
                                                "%b %d, %Y",
                                                "%d %b %Y",
                                                "%d. %b %Y",
                                                "epoch-ms"};

// The suite's own export: the sign table's columns, then time and note. A
// sign exported in another unit has a column named for it ("weight_kg"),
// so the columns of those signs are not marks.
Format ownExport() {
  Format format{"fitness-suite", "the fitness suite's own CSV export"};
  format.columns.push_back(field("date", Field::Date));
  format.marks.push_back("date");
  for (const history::SignInfo& info : history::signTable()) {
    format.columns.push_back(value(std::string(info.csvColumn), info.sign));
    const auto units = history::unitChoices(info.sign);
    if (units.size() == 1) format.marks.emplace_back(info.csvColumn);
    for (std::size_t k = 1; k < units.size(); ++k)
      format.columns.push_back(
          value(history::csvColumnOf(info.sign, units[k]), info.sign, std::string(units[k])));
  }
  format.columns.push_back(field("time", Field::Time));
  format.columns.push_back(field("note", Field::Note));
  format.marks.emplace_back("time");
  format.marks.emplace_back("note");
  format.dateShapes = {"%Y-%m-%d"};
  format.formulaGuard = true;
  return format;
}

std::vector<Format> allFormats() {
  std::vector<Format> all;
  all.push_back(ownExport());
  {
    Format f{"withings-bp", "Withings Health Mate blood pressure (bp.csv)"};
    f.columns = {field("Date", Field::DateTime), value("Heart rate", Sign::Pulse),
                 value("Systolic", Sign::Systolic), value("Diastolic", Sign::Diastolic),
                 field("Comments", Field::Note)};
    f.marks = {"Date", "Heart rate", "Systolic", "Diastolic"};
    f.dateShapes = {"%Y-%m-%d %H:%M:%S"};
    all.push_back(std::move(f));
  }
  {
    Format f{"withings-weight", "Withings Health Mate weight (weight.csv)"};
    f.columns = {field("Date", Field::DateTime), value("Weight (kg)", Sign::Weight, "kg"),
                 field("Comments", Field::Note)};
    f.marks = {"Date", "Weight (kg)", "Fat mass (kg)"};
    f.dateShapes = {"%Y-%m-%d %H:%M:%S"};
    all.push_back(std::move(f));
  }
  {
    Format f{"omron-connect", "OMRON connect CSV"};
    f.columns = {field("Measurement Date", Field::DateTime), field("Timezone", Field::TimeZone),
                 value("SYS(mmHg)", Sign::Systolic), value("DIA(mmHg)", Sign::Diastolic),
                 value("Pulse(bpm)", Sign::Pulse)};
    f.marks = {"Measurement Date", "Timezone", "SYS(mmHg)", "DIA(mmHg)"};
    f.dateShapes = {"%Y/%m/%d %H:%M", "%Y/%m/%d %H:%M:%S"};
    all.push_back(std::move(f));
  }
  {
    Format f{"omron-report", "OMRON emailed report"};
    f.columns = {field("Date", Field::Date),
                 field("Time", Field::Time),
                 value("Systolic (mmHg)", Sign::Systolic),
                 value("Diastolic (mmHg)", Sign::Diastolic),
                 value("Pulse (bpm)", Sign::Pulse),
                 field("Notes", Field::Note)};
    f.marks = {"Date", "Time", "Systolic (mmHg)", "Diastolic (mmHg)", "TruRead"};
    f.dateShapes = {"%b %d %Y", "%b %d, %Y"};
    all.push_back(std::move(f));
  }
  {
    Format f{"bp-app", "the open-source blood-pressure app's CSV"};
    f.columns = {field("timestampUnixMs", Field::DateTime),
                 value("systolic", Sign::Systolic),
                 value("diastolic", Sign::Diastolic),
                 value("pulse", Sign::Pulse),
                 field("notes", Field::Note),
                 value("bodyweight", Sign::Weight, "kg")};
    f.marks = {"timestampUnixMs", "systolic", "diastolic"};
    f.dateShapes = {"epoch-ms"};
    all.push_back(std::move(f));
  }
  {
    Format f{"bp-app-de", "the open-source blood-pressure app's German CSV"};
    f.columns = {field("DATUM", Field::DateTime),    value("SYSTOLE", Sign::Systolic),
                 value("DIASTOLE", Sign::Diastolic), value("PULSE", Sign::Pulse),
                 field("Beschreibung", Field::Note), value("Gewicht", Sign::Weight, "kg")};
    f.marks = {"DATUM", "SYSTOLE", "DIASTOLE", "Sauerstoffsättigung"};
    f.dateShapes = {"%Y-%m-%d %H:%M:%S"};
    f.zeroIsMissing = true;
    all.push_back(std::move(f));
  }
  {
    Format f{"samsung-health", "Samsung Health blood pressure"};
    f.leadLine = "com.samsung.health.blood_pressure";
    f.columnPrefix = "com.samsung.health.blood_pressure.";
    f.columns = {field("start_time", Field::DateTime), field("time_offset", Field::UtcOffset),
                 value("systolic", Sign::Systolic),    value("diastolic", Sign::Diastolic),
                 value("pulse", Sign::Pulse),          field("comment", Field::Note)};
    f.marks = {"start_time", "time_offset", "systolic", "diastolic"};
    f.dateShapes = {"%Y-%m-%d %H:%M:%S.%f", "%Y-%m-%d %H:%M:%S"};
    f.zeroIsMissing = true;
    all.push_back(std::move(f));
  }
  {
    Format f{"openscale", "openScale CSV"};
    f.columns = {field("DateTime", Field::DateTime), value("Weight", Sign::Weight, "kg"),
                 field("Comment", Field::Note)};
    f.marks = {"DateTime", "Weight", "Fat", "Water", "Muscle"};
    f.dateShapes = {"%d.%m.%Y %H:%M", "%Y-%m-%d %H:%M", "%d.%m.%Y %H:%M:%S"};
    all.push_back(std::move(f));
  }
  {
    Format f{"vitadock", "Medisana VitaDock CSV"};
    f.header = false;
    f.columns = {field("date", Field::DateTime), value("systolic", Sign::Systolic),
                 value("diastolic", Sign::Diastolic), value("pulse", Sign::Pulse)};
    f.marks = {"mmHg"};
    f.dateShapes = {"%d.%m.%Y - %H:%M"};
    all.push_back(std::move(f));
  }
  {
    // Read by its own reader (apple_health.cpp), which knows its records.
    Format f{"apple-health", "Apple Health (export.xml)"};
    f.kind = FileKind::Xml;
    all.push_back(std::move(f));
  }
  {
    Format f{"csv", "a CSV file with a header naming its columns"};
    f.dateShapes = kCommonShapes;
    all.push_back(std::move(f));
  }
  return all;
}

std::string_view firstLineOf(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes.substr(0, bytes.find_first_of("\r\n"));
}

std::vector<std::string> cellsOf(std::string_view line) {
  std::istringstream in{std::string(line)};
  CsvReader reader(in);
  std::optional<CsvRecord> record = reader.next();
  return record ? std::move(record->fields) : std::vector<std::string>{};
}

bool fitsHeader(const Format& format, std::string_view bytes) {
  std::string_view line = firstLineOf(bytes);
  if (!format.leadLine.empty()) {
    if (!line.starts_with(format.leadLine)) return false;
    const std::size_t end = bytes.find_first_of("\r\n");
    const std::size_t next = end == std::string_view::npos ? end : bytes.find_first_not_of("\r\n", end);
    if (next == std::string_view::npos) return false;
    line = firstLineOf(bytes.substr(next));
  }
  const std::vector<std::string> cells = cellsOf(line);
  return std::all_of(format.marks.begin(), format.marks.end(), [&](const std::string& mark) {
    return std::any_of(cells.begin(), cells.end(), [&](const std::string& cell) {
      return sameName(withoutPrefix(cell, format.columnPrefix), mark);
    });
  });
}

bool fitsFirstLine(const Format& format, std::string_view bytes) {
  const std::string_view line = firstLineOf(bytes);
  const std::vector<std::string> cells = cellsOf(line);
  if (cells.empty() || format.dateShapes.empty() || !readStamp(cells[0], format.dateShapes[0])) return false;
  return std::all_of(format.marks.begin(), format.marks.end(),
                     [&](const std::string& mark) { return line.find(mark) != std::string_view::npos; });
}

}  // namespace

std::span<const Format> formats() {
  static const std::vector<Format> kAll = allFormats();
  return kAll;
}

const Format* formatNamed(std::string_view name) {
  for (const Format& format : formats()) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

const Format* recognise(std::string_view firstBytes) {
  for (const Format& format : formats()) {
    // Apple Health's export is the one XML format.
    const bool fits = format.kind == FileKind::Xml ? looksLikeAppleHealth(firstBytes)
                      : format.marks.empty()       ? false
                      : format.header              ? fitsHeader(format, firstBytes)
                                                   : fitsFirstLine(format, firstBytes);
    if (fits) return &format;
  }
  // Anything else that is not XML may be a CSV with a header.
  if (firstLineOf(firstBytes).starts_with("<")) return nullptr;
  return &formats().back();
}

}  // namespace kov::imports
