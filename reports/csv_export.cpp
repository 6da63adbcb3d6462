#include "reports/csv_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/cp437.h"
#include "platform/errors.h"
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
  for (std::size_t s = 0; s < history::kSignCount; ++s) {
    out += ',';
    const Sign sign = static_cast<Sign>(s);
    if (const auto value = reading.value(sign)) {
      out += numberText(*value);
    } else {
      out += csvField(cp437::toUtf8(reading.typed(sign)));
    }
  }
  // The note is UTF-8 already: only the log's text is in its code page.
  out += ',' + reading.time + ',' + csvField(reading.note);
  out += kCsvLineEnd;
}

std::string csvText(const std::vector<Reading>& readings) {
  std::string text;
  text.reserve(64 * (readings.size() + 1));
  text += kCsvHeader;
  text += kCsvLineEnd;
  for (const Reading& reading : readings) appendRow(text, reading);
  return text;
}

// Writes the whole file beside its place, then renames it there: a reader
// sees the old file or the new one, never half of one.
std::optional<std::string> writeWhole(const fs::path& file, const std::string& text) {
  const fs::path temp = file.string() + ".part-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return std::string(std::strerror(errno));
  std::size_t done = 0;
  int error = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return std::string(std::strerror(error));
  }
  return std::nullopt;
}

}  // namespace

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
  if (!file) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      err << "vorn: the CSV could not be written to standard output\n";
      return 2;
    }
    return 0;
  }
  if (const auto failure = writeWhole(*file, text)) {
    err << "vorn: " << file->string() << " cannot be written: " << *failure << "\n";
    return 2;
  }
  return 0;
}

int exportCsv(const fs::path& dataFolder, int memberNumber, const std::optional<fs::path>& file,
              std::ostream& err) {
  return exportCsv(dataFolder, memberNumber, file, std::cout, err);
}

}  // namespace kov::reports
