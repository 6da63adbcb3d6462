#include "reports/csv_export.h"

#include <charconv>
#include <iostream>

#include "history/signs.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "reports/export_file.h"
#include "reports/member_history.h"

namespace kov::reports {
namespace {

namespace fs = std::filesystem;
using history::Reading;
using history::Sign;

std::string numberText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

bool startsFormula(std::string_view text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                           text[0] == '\t' || text[0] == '\r');
}

std::string quotedField(std::string_view text) {
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

void appendRow(std::string& out, const Reading& reading) {
  out += reading.calendarDate ? reading.date : csvField(cp437::toUtf8(reading.date));
  for (const history::SignInfo& info : history::signTable()) {
    out += ',';
    const Sign sign = info.sign;
    if (const auto value = reading.value(sign)) {
      out += numberText(*value);
    } else {
      out += csvField(cp437::toUtf8(reading.typed(sign)));
    }
  }
  out += kCsvLineEnd;
}

std::string csvText(const std::vector<Reading>& readings) {
  std::string text;
  text.reserve(64 * (readings.size() + 1));
  text += csvHeader();
  text += kCsvLineEnd;
  for (const Reading& reading : readings) appendRow(text, reading);
  return text;
}

}  // namespace

std::string csvHeader() {
  std::string header = "date";
  for (const history::SignInfo& info : history::signTable()) {
    header += ',';
    header += info.csvColumn;
  }
  return header;
}

std::string csvField(std::string_view text) {
  if (text.empty()) return {};
  Reading probe;
  probe.text[0] = std::string(text);
  if (probe.value(Sign::Age)) return std::string(text);
  if (startsFormula(text)) return quotedField("'" + std::string(text));
  const bool mustQuote =
      text.find_first_of(",\"\r\n") != std::string_view::npos || text.front() == ' ' || text.back() == ' ';
  return mustQuote ? quotedField(text) : std::string(text);
}

void writeCsv(std::ostream& out, const std::vector<Reading>& readings) {
  const std::string text = csvText(readings);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

int exportCsv(const fs::path& dataFolder, int memberNumber, const std::optional<fs::path>& file,
              std::ostream& out, std::ostream& err) {
  const auto member = readMemberHistory(dataFolder, memberNumber, err);
  if (!member) return 2;
  const std::vector<Reading>& readings = member->readings;
  const std::string text = csvText(readings);
  if (const auto failure = writeExport(file.value_or("-"), text, out)) {
    err << "vorn: the CSV is not written: " << *failure << "\n";
    return 2;
  }
  return 0;
}

int exportCsv(const fs::path& dataFolder, int memberNumber, const std::optional<fs::path>& file,
              std::ostream& err) {
  return exportCsv(dataFolder, memberNumber, file, std::cout, err);
}

}  // namespace kov::reports
