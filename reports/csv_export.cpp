#include "reports/csv_export.h"

#include <algorithm>
#include <ostream>

#include "history/signs.h"
#include "history/units.h"
#include "platform/cp437.h"
#include "platform/errors.h"
#include "reports/export_file.h"
#include "reports/member_history.h"

namespace kov::reports {
namespace {

namespace fs = std::filesystem;
using history::Reading;
using history::Sign;

bool startsFormula(std::string_view text) {
  return !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                           text[0] == '\t' || text[0] == '\r');
}

std::string quotedField(std::string_view text) {
  std::string field = "\"";
  for (const char c : text) {
    // A quote inside a field is doubled: a"b becomes "a""b".
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

// A whole number of up to five digits kept in the unit shown is written as
// it is kept: to_chars would give back the same digits (no shorter form
// exists below 1e5), without reading and writing it as a number.
bool keptAsWritten(const Reading& reading, Sign sign, const history::DisplayUnits& units) {
  const std::string& text = reading.typed(sign);
  if (text.empty() || text.size() > 5 || reading.unitOf(sign) != units.unitOf(sign)) return false;
  if (text[0] == '0' && text.size() > 1) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void appendRow(std::string& out, const Reading& reading, const history::DisplayUnits& units) {
  out += reading.calendarDate ? reading.date : csvField(cp437::toUtf8(reading.date));
  for (const history::SignInfo& info : history::signTable()) {
    out += ',';
    const Sign sign = info.sign;
    if (keptAsWritten(reading, sign, units)) {
      out += reading.typed(sign);
    } else if (const auto number = history::exportedNumber(reading, sign, units)) {
      out += *number;
    } else {
      out += csvField(cp437::toUtf8(reading.typed(sign)));
    }
  }
  // The note is UTF-8 already: only the log's text is in its code page.
  out += ',';
  out += reading.time;
  out += ',';
  out += csvField(reading.note);
  out += kCsvLineEnd;
}

std::string csvText(const std::vector<Reading>& readings, const history::DisplayUnits& units) {
  std::string text;
  text.reserve(64 * (readings.size() + 1));
  text += csvHeader(units);
  text += kCsvLineEnd;
  for (const Reading& reading : readings) appendRow(text, reading, units);
  return text;
}

// Lines are gathered to about this many bytes before each write.
constexpr std::size_t kStreamChunk = std::size_t{64} * 1024;

}  // namespace

std::string csvHeader(const history::DisplayUnits& units) {
  std::string header = "date";
  for (const history::SignInfo& info : history::signTable()) {
    header += ',';
    header += history::csvColumnOf(info.sign, units.unitOf(info.sign));
  }
  return header + ",time,note";
}

std::string csvField(std::string_view text) {
  if (text.empty()) return {};
  Reading probe;
  probe.text[0] = std::string(text);
  if (probe.value(Sign::Age)) return std::string(text);
  // After apostrophes of its own too ("'-) fine"): the import takes one
  // apostrophe off such a text, which must be the guard.
  const std::size_t past = text.find_first_not_of('\'');
  if (past != std::string_view::npos && startsFormula(text.substr(past)))
    return quotedField("'" + std::string(text));
  const bool mustQuote =
      text.find_first_of(",\"\r\n") != std::string_view::npos || text.front() == ' ' || text.back() == ' ';
  return mustQuote ? quotedField(text) : std::string(text);
}

void writeCsv(std::ostream& out, const std::vector<Reading>& readings, const history::DisplayUnits& units) {
  const std::string text = csvText(readings, units);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::size_t streamCsv(const BytePut& put, const ReadingSource& readings, const history::DisplayUnits& units) {
  std::string chunk;
  chunk.reserve(kStreamChunk + 256);
  chunk += csvHeader(units);
  chunk += kCsvLineEnd;
  std::size_t count = 0;
  readings([&](const Reading& reading) {
    appendRow(chunk, reading, units);
    ++count;
    if (chunk.size() < kStreamChunk) return;
    put(chunk);
    chunk.clear();
  });
  put(chunk);
  return count;
}

std::size_t streamCsv(std::ostream& out, const ReadingSource& readings, const history::DisplayUnits& units) {
  return streamCsv(
      [&](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
        return static_cast<bool>(out);
      },
      readings, units);
}

int exportCsv(const fs::path& dataFolder, int memberNumber, const std::optional<fs::path>& file,
              std::ostream& out, std::ostream& err, const history::Period& period,
              const history::DisplayUnits& units) {
  auto member = openMemberHistory(dataFolder, memberNumber, err);
  if (!member) return 2;
  const ReadingSource readings = [&](const std::function<void(const Reading&)>& use) {
    member->store.eachReading(member->identity, use, period);
  };
  const fs::path target = file.value_or("-");
  std::optional<std::string> failure;
  try {
    // The lines go out as they are read, into the file or standard output.
    failure = writeExport(
        target, [&](const BytePut& put) { streamCsv(put, readings, units); }, out);
  } catch (const history::HistoryError& error) {
    member.reset();  // closed before the file is checked
    tellHistoryFailure(dataFolder, error, err);
    return 2;
  }
  if (failure) {
    err << "vorn: the CSV is not written: " << *failure << "\n";
    return 2;
  }
  return 0;
}

}  // namespace kov::reports
