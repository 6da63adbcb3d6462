#include "imports/open_rows.h"

#include <algorithm>
#include <variant>

#include "imports/apple_health.h"
#include "imports/csv_reader.h"
#include "imports/date_shapes.h"
#include "imports/header_names.h"
#include "imports/import_error.h"
#include "imports/time_zones.h"

namespace kov::imports {
namespace {

using history::Sign;

// Where each column of a row goes: by the cell's position.
struct Plan {
  std::vector<Column> columns;
  int dateTime = -1, date = -1, time = -1, utcOffset = -1, timeZone = -1, note = -1;
  bool anyValue = false;
};

int positionOf(const Plan& plan, Field field) {
  for (std::size_t n = 0; n < plan.columns.size(); ++n) {
    if (plan.columns[n].field == field) return static_cast<int>(n);
  }
  return -1;
}

Plan planOf(std::vector<Column> columns) {
  Plan plan;
  plan.columns = std::move(columns);
  plan.dateTime = positionOf(plan, Field::DateTime);
  plan.date = positionOf(plan, Field::Date);
  plan.time = positionOf(plan, Field::Time);
  plan.utcOffset = positionOf(plan, Field::UtcOffset);
  plan.timeZone = positionOf(plan, Field::TimeZone);
  plan.note = positionOf(plan, Field::Note);
  plan.anyValue = positionOf(plan, Field::Value) >= 0;
  return plan;
}

std::optional<Column> columnOfHeader(const Format& format, std::string_view header,
                                     const ReadOptions& options) {
  for (const ReadOptions::Mapping& mapping : options.mappings) {
    if (!sameName(withoutPrefix(mapping.column, ""), header)) continue;
    std::optional<Column> column = mappedColumn(header, mapping.target);
    if (!column)
      throw ImportError("--map " + mapping.column + "=" + mapping.target + ": '" + mapping.target +
                        "' is no sign (say age, weight, pulse, systolic, diastolic, cholesterol, "
                        "triglyceride, date, time, datetime or note)");
    return column;
  }
  if (format.columns.empty()) return usualColumn(header);
  for (const Column& column : format.columns) {
    if (sameName(column.name, header)) return column;
  }
  return std::nullopt;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "'" : ", '") + name + "'";
  return text.empty() ? "none" : text;
}

Plan planOfHeader(const Format& format, const CsvRecord& header, const ReadOptions& options) {
  std::vector<Column> columns;
  std::vector<std::string> names;
  for (const std::string& cell : header.fields) {
    const std::string name(withoutPrefix(cell, format.columnPrefix));
    names.push_back(name);
    columns.push_back(columnOfHeader(format, name, options).value_or(Column{name, Field::Ignored}));
  }
  for (const ReadOptions::Mapping& mapping : options.mappings) {
    if (std::none_of(names.begin(), names.end(),
                     [&](const std::string& n) { return sameName(n, mapping.column); }))
      throw ImportError("--map " + mapping.column + "=" + mapping.target + ": the file has no column '" +
                        mapping.column + "' (its columns: " + joined(names) + ")");
  }
  Plan plan = planOf(std::move(columns));
  std::string missing;
  if (plan.dateTime < 0 && plan.date < 0) missing = "a date";
  if (!plan.anyValue) missing += std::string(missing.empty() ? "" : " and ") + "a column of a sign";
  if (!missing.empty())
    throw ImportError("the file's columns are " + joined(names) + ": " + missing +
                      " is missing (name them with --map COLUMN=SIGN)");
  return plan;
}

bool isMissing(std::string_view cell) {
  return cell.empty() || cell == "-" || cell == "--" || sameName(cell, "null") || sameName(cell, "n/a") ||
         sameName(cell, "nan");
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "104 mmHg", "72,5 kg", "120.0": the number's text and the unit after it.
ReadValue valueOfCell(std::string_view cell, const Column& column) {
  ReadValue value{std::string(cell), column.unit};
  const auto unitStart = std::find_if(cell.begin(), cell.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || (c & 0x80) != 0;
  });
  if (unitStart != cell.begin() && unitStart != cell.end()) {
    const auto at = static_cast<std::size_t>(unitStart - cell.begin());
    value.text = std::string(trimmed(cell.substr(0, at)));
    value.unit = keptUnit(column.sign, cell.substr(at));
  }
  // A decimal comma: the only comma in a number without a point.
  if (std::count(value.text.begin(), value.text.end(), ',') == 1 && value.text.find('.') == std::string::npos)
    value.text[value.text.find(',')] = '.';
  return value;
}

bool isZero(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '.'; });
}

class CsvRows : public RowSource {
 public:
  CsvRows(const Format& format, std::istream& in, const ReadOptions& options)
      : format_(format), reader_(in), options_(options), zones_(options.zoneModuleFolder) {
    if (options_.dateFormat) shapes_.push_back(*options_.dateFormat);
    shapes_.insert(shapes_.end(), format.dateShapes.begin(), format.dateShapes.end());
    if (shapes_.empty()) throw ImportError(format.title + " names no shape of its dates");
    if (!format.header) {
      plan_ = planOf(format.columns);
      return;
    }
    std::optional<CsvRecord> header = reader_.next();
    if (header && !format.leadLine.empty() && !header->fields.empty() &&
        header->fields[0].starts_with(format.leadLine))
      header = reader_.next();
    if (!header) throw ImportError("the file holds no header line naming its columns");
    plan_ = planOfHeader(format, *header, options_);
  }

  std::optional<ReadRow> next() override {
    if (!reader_.next(record_)) return std::nullopt;
    std::optional<ReadRow> row(std::in_place);  // a reading, as yet empty
    fillRow(*row, record_);
    return row;
  }

  std::vector<Column> columns() const override { return plan_.columns; }

 private:
  std::string_view cell(const CsvRecord& record, int at) const {
    if (at < 0 || static_cast<std::size_t>(at) >= record.fields.size()) return {};
    const std::string_view text = trimmed(record.fields[static_cast<std::size_t>(at)]);
    // The export puts an apostrophe before what starts with a character a
    // spreadsheet runs, after any apostrophes of its own
    // (reports/csv_export.cpp): that one is taken off.
    const std::size_t past = text.find_first_not_of('\'');
    if (format_.formulaGuard && past != 0 && past != std::string_view::npos &&
        std::string_view("=+-@\t\r").find(text[past]) != std::string_view::npos)
      return text.substr(1);
    return text;
  }

  // The shape that read the last date is tried first: a file keeps to one.
  std::optional<ReadStamp> stampOf(std::string_view text) {
    if (std::optional<ReadStamp> stamp = readStamp(text, shapes_[lastShape_])) return stamp;
    for (std::size_t n = 0; n < shapes_.size(); ++n) {
      if (std::optional<ReadStamp> stamp = readStamp(text, shapes_[n])) {
        lastShape_ = n;
        return stamp;
      }
    }
    return std::nullopt;
  }

  // The row's date and time, or why it has none.
  std::variant<ReadStamp, std::string> whenOf(const CsvRecord& record) {
    const bool together = plan_.dateTime >= 0;
    const std::string_view dateText = cell(record, together ? plan_.dateTime : plan_.date);
    if (isMissing(dateText)) return std::string("no date");
    std::optional<ReadStamp> stamp = stampOf(dateText);
    if (!stamp)
      return "date '" + std::string(dateText) + "' is not a date of a known shape (see --date-format)";
    const std::string_view timeText = cell(record, plan_.time);
    if (!together && !isMissing(timeText)) {
      const std::optional<std::string> time = readTimeOfDay(timeText);
      if (!time) return "time '" + std::string(timeText) + "' is not a time of day";
      stamp->time = *time;
    }
    const std::string_view offsetText = cell(record, plan_.utcOffset);
    if (!isMissing(offsetText)) {
      const std::optional<int> offset = readUtcOffset(offsetText);
      if (!offset) return "time offset '" + std::string(offsetText) + "' is not an offset from UTC";
      stamp = localFromUtc(*stamp, *offset);
    }
    // A zone's name gives the offset of the local time read (an offset
    // goes only with a time of day).
    const std::string_view zoneText = cell(record, plan_.timeZone);
    if (!isMissing(zoneText) && !stamp->utcOffsetMinutes && !stamp->time.empty()) {
      stamp->utcOffsetMinutes = zones_.offsetInZone(zoneText, stamp->date, stamp->time);
      if (!stamp->utcOffsetMinutes) return "time zone '" + std::string(zoneText) + "' is no zone known";
    }
    return *stamp;
  }

  // The row read into `row` where it stands (a reading is large to move).
  void fillRow(ReadRow& row, const CsvRecord& record) {
    std::variant<ReadStamp, std::string> when = whenOf(record);
    if (std::string* why = std::get_if<std::string>(&when)) {
      row = RejectedRow{record.line, std::move(*why)};
      return;
    }
    ImportedReading& reading = std::get<ImportedReading>(row);
    reading.line = record.line;
    ReadStamp& stamp = std::get<ReadStamp>(when);
    reading.date = std::move(stamp.date);
    reading.time = std::move(stamp.time);
    reading.utcOffsetMinutes = stamp.utcOffsetMinutes;
    if (const std::string_view note = cell(record, plan_.note); !isMissing(note)) reading.note = note;
    bool any = false;
    for (std::size_t n = 0; n < plan_.columns.size(); ++n) {
      const Column& column = plan_.columns[n];
      const std::string_view text = cell(record, static_cast<int>(n));
      if (column.field != Field::Value || isMissing(text) || reading.value(column.sign)) continue;
      ReadValue value = valueOfCell(text, column);
      if (format_.zeroIsMissing && isZero(value.text)) continue;
      reading.value(column.sign) = std::move(value);
      any = true;
    }
    if (!any) row = RejectedRow{record.line, "no values"};
  }

  const Format& format_;
  CsvReader reader_;
  CsvRecord record_;  // the row being read, its room used again
  ReadOptions options_;
  std::vector<std::string> shapes_;
  std::size_t lastShape_ = 0;
  Plan plan_;
  ZoneLookup zones_;  // its module loaded at the first zone named
};

}  // namespace

std::unique_ptr<RowSource> openRows(const Format& format, std::istream& in, const ReadOptions& options) {
  if (format.kind == FileKind::Csv) return std::make_unique<CsvRows>(format, in, options);
  if (!options.mappings.empty() || options.dateFormat)
    throw ImportError("--map and --date-format are for CSV files, not " + format.title);
  return openAppleHealth(in);
}

}  // namespace kov::imports
