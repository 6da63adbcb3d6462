// Any bytes as a file to import: the CSV reader gives the same records
// whether the file comes whole or a byte at a time, every record written
// back in quotes reads back the same, and each format turns the records
// into readings with calendar dates or rows it names as refused.
#include <chrono>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "imports/csv_reader.h"
#include "imports/format.h"
#include "imports/import_error.h"
#include "imports/open_rows.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace kov::imports;

// A stream that hands out one byte per read, as a slow pipe might.
class ByteAtATime : public std::streambuf {
 public:
  explicit ByteAtATime(const std::string& bytes) : bytes_(bytes) {}

 protected:
  int_type underflow() override {
    if (at_ >= bytes_.size()) return traits_type::eof();
    one_ = bytes_[at_++];
    setg(&one_, &one_, &one_ + 1);
    return traits_type::to_int_type(one_);
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
  char one_ = 0;
};

// Every record, or nothing when the reader refused the file.
std::optional<std::vector<CsvRecord>> recordsOf(std::istream& in) {
  std::vector<CsvRecord> records;
  try {
    CsvReader reader(in);
    while (std::optional<CsvRecord> record = reader.next()) records.push_back(std::move(*record));
  } catch (const ImportError&) {
    return std::nullopt;
  }
  return records;
}

std::string quotedBack(const std::vector<CsvRecord>& records) {
  std::string text;
  for (const CsvRecord& record : records) {
    for (std::size_t f = 0; f < record.fields.size(); ++f) {
      text += f == 0 ? "\"" : ",\"";
      for (const char c : record.fields[f]) text += c == '"' ? std::string("\"\"") : std::string(1, c);
      text += '"';
    }
    text += '\n';
  }
  return text;
}

bool sameFields(const std::vector<CsvRecord>& a, const std::vector<CsvRecord>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t n = 0; n < a.size(); ++n) {
    if (a[n].fields != b[n].fields) return false;
  }
  return true;
}

bool isCalendarDate(const std::string& date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  const std::chrono::year_month_day day{
      std::chrono::year{std::stoi(date.substr(0, 4))},
      std::chrono::month{static_cast<unsigned>(std::stoi(date.substr(5, 2)))},
      std::chrono::day{static_cast<unsigned>(std::stoi(date.substr(8, 2)))}};
  return day.ok();
}

void checkFormat(const Format& format, const std::string& bytes) {
  std::istringstream in(bytes);
  try {
    ReadOptions options;
    options.zoneModuleFolder = KOV_ZONE_MODULE_FOLDER;  // the build's bin/
    std::unique_ptr<RowSource> rows = openRows(format, in, options);
    int lastLine = 0;
    while (std::optional<ReadRow> row = rows->next()) {
      if (const auto* reading = std::get_if<ImportedReading>(&*row)) {
        FUZZ_CHECK(isCalendarDate(reading->date));
        FUZZ_CHECK(reading->time.empty() || reading->time.size() == 5 || reading->time.size() == 8);
        FUZZ_CHECK(reading->line > lastLine);
        lastLine = reading->line;
      } else {
        const auto& rejected = std::get<RejectedRow>(*row);
        FUZZ_CHECK(rejected.line > lastLine && !rejected.reason.empty());
        lastLine = rejected.line;
      }
    }
  } catch (const ImportError& error) {
    FUZZ_CHECK(error.what()[0] != '\0');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::istringstream whole(bytes);
  const auto records = recordsOf(whole);
  ByteAtATime slowBuffer(bytes);
  std::istream slow(&slowBuffer);
  const auto slowRecords = recordsOf(slow);
  FUZZ_CHECK(records.has_value() == slowRecords.has_value());
  if (records) {
    FUZZ_CHECK(sameFields(*records, *slowRecords));
    int line = 0;
    for (const CsvRecord& record : *records) {
      FUZZ_CHECK(record.line > line);
      line = record.line;
    }
    const std::string back = quotedBack(*records);
    std::istringstream again(back);
    const auto reread = recordsOf(again);
    FUZZ_CHECK(reread && sameFields(*records, *reread));
  }
  // Apple Health's XML has a fuzz target of its own (its lone blood
  // pressures come at the end, out of line order).
  if (const Format* format = recognise(bytes.substr(0, 8192));
      format != nullptr && format->kind == FileKind::Csv)
    checkFormat(*format, bytes);
  checkFormat(*formatNamed("csv"), bytes);
  return 0;
}
