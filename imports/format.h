#pragma once
// The formats the importer knows, as declarations: how to know each from
// its first lines, what its columns hold, the shapes of its dates. A new
// format is one more entry in formats.cpp.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/reading.h"

namespace kov::imports {

enum class FileKind { Csv, Xml };

// What a column holds.
enum class Field {
  DateTime,   // date and time in one (or the date alone)
  Date,       //
  Time,       //
  TimeZone,   // an IANA zone ("Europe/Berlin") for the date and time beside it
  UtcOffset,  // "UTC+0100", "+01:00": the date and time are UTC, local = UTC + offset
  Note,       //
  Value,      // a sign's value
  Ignored,
};

struct Column {
  std::string name;  // as the header has it (without the format's prefix); matched without case
  Field field = Field::Ignored;
  history::Sign sign = history::Sign::Age;  // for Field::Value
  std::string unit;                         // the unit its values come in; empty: the sign's own
};

struct Format {
  std::string name;   // for --format NAME: "withings-bp"
  std::string title;  // the summary's words: "Withings Health Mate blood pressure (bp.csv)"
  FileKind kind = FileKind::Csv;
  // How to know it. With a header: every mark is a column name of it; an
  // XML file: every mark stands in its first lines; without a header: every
  // mark stands in the first line and its first cell fits a date shape.
  std::vector<std::string> marks;
  // A line before the header starting with this (Samsung's metadata line).
  std::string leadLine;
  // Taken off the front of every column name of the header.
  std::string columnPrefix;
  bool header = true;  // false: `columns` are by position
  // Empty: the columns are known by their usual names (any CSV with a header).
  std::vector<Column> columns;
  // strftime-like (%Y %m %d %H %M %S %b, %f for a fraction of a second;
  // %d %m %H take one digit too) or "epoch-ms"; tried in order.
  std::vector<std::string> dateShapes;
  // A value of 0 stands for none (Samsung's 0.0/0.0 rows, the German
  // preset's fillers); a row left without values is no reading.
  bool zeroIsMissing = false;
  // The suite's own export writes an apostrophe before a text that a
  // spreadsheet would run as a formula ('=1+1); it is taken off again.
  bool formulaGuard = false;
};

// Every format, the most specific first, the any-CSV one last.
std::span<const Format> formats();
// The format of that name, or nothing.
const Format* formatNamed(std::string_view name);
// The first format whose marks fit the file's first bytes (a few kB are
// enough), or nothing.
const Format* recognise(std::string_view firstBytes);

}  // namespace kov::imports
