#include "imports/apple_health.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "history/signs.h"
#include "imports/expat_library.h"
#include "imports/import_error.h"

namespace kov::imports {
namespace {

using history::Sign;

// A unit as the export writes it and as the history keeps it (empty: the
// sign's own).
struct UnitName {
  std::string_view file;
  std::string_view kept;
};
// The records that are readings, each with the units its values may carry.
struct RecordKind {
  std::string_view type;
  Sign sign;
  std::string_view what;  // as a message names it
  std::array<UnitName, 2> units;
};
constexpr RecordKind kRecordKinds[] = {
    {"HKQuantityTypeIdentifierBloodPressureSystolic", Sign::Systolic, "systolic", {{{"mmHg", ""}, {}}}},
    {"HKQuantityTypeIdentifierBloodPressureDiastolic", Sign::Diastolic, "diastolic", {{{"mmHg", ""}, {}}}},
    {"HKQuantityTypeIdentifierHeartRate", Sign::Pulse, "heart rate", {{{"count/min", ""}, {}}}},
    {"HKQuantityTypeIdentifierBodyMass", Sign::Weight, "body mass", {{{"kg", "kg"}, {"lb", ""}}}},
};
constexpr std::string_view kBloodPressure = "HKCorrelationTypeIdentifierBloodPressure";

const RecordKind* kindOf(std::string_view type) {
  for (const RecordKind& kind : kRecordKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

bool isBloodPressure(Sign sign) {
  return sign == Sign::Systolic || sign == Sign::Diastolic;
}

const UnitName* unitOf(const RecordKind& kind, std::string_view unit) {
  for (const UnitName& known : kind.units)
    if (!known.file.empty() && known.file == unit) return &known;
  return nullptr;
}

std::string_view attribute(const XML_Char** attributes, std::string_view name) {
  for (const XML_Char** at = attributes; at[0] != nullptr; at += 2)
    if (name == at[0]) return at[1];
  return {};
}

struct Stamp {
  std::string date;
  std::string time;
  int offsetMinutes = 0;
};

int digits(std::string_view text, std::size_t at, std::size_t count) {
  int number = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

// "2020-10-30 14:18:21 +1100": every stamp of the export carries its offset.
std::optional<Stamp> parseStamp(std::string_view text) {
  if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':' || text[19] != ' ' || (text[20] != '+' && text[20] != '-'))
    return std::nullopt;
  const int year = digits(text, 0, 4);
  const int month = digits(text, 5, 2);
  const int day = digits(text, 8, 2);
  const int hour = digits(text, 11, 2);
  const int minute = digits(text, 14, 2);
  const int second = digits(text, 17, 2);
  const int offsetHours = digits(text, 21, 2);
  const int offsetMinutes = digits(text, 23, 2);
  const std::chrono::year_month_day calendar{std::chrono::year(year),
                                             std::chrono::month(static_cast<unsigned>(std::max(month, 0))),
                                             std::chrono::day(static_cast<unsigned>(std::max(day, 0)))};
  if (year < 0 || month < 0 || day < 0 || !calendar.ok() || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59 || offsetHours < 0 || offsetHours > 14 || offsetMinutes < 0 ||
      offsetMinutes > 59)
    return std::nullopt;
  const int offset = offsetHours * 60 + offsetMinutes;
  return Stamp{std::string(text.substr(0, 10)), std::string(text.substr(11, 8)),
               text[20] == '-' ? -offset : offset};
}

// A record of a known kind, as found.
struct Found {
  int line = 0;
  Sign sign = Sign::Age;
  std::string startDate;
  std::string value;
  std::string fileUnit;
  std::string keptUnit;
  // The same reading, wherever it stands.
  std::string key() const {
    return std::to_string(static_cast<int>(sign)) + '\n' + startDate + '\n' + value + '\n' + fileUnit;
  }
};

struct Correlation {
  int line = 0;
  std::string startDate;
  std::vector<Found> records;
};

// Turns expat's events into rows.
class Collector {
 public:
  Collector(XML_Parser parser, std::deque<ReadRow>& rows) : parser_(parser), rows_(rows) {}

  void start(std::string_view name, const XML_Char** attributes) {
    const int line = static_cast<int>(XML_GetCurrentLineNumber(parser_));
    if (name == "Correlation") {
      ++correlationDepth_;
      if (correlationDepth_ == 1 && attribute(attributes, "type") == kBloodPressure)
        correlation_ = Correlation{line, std::string(attribute(attributes, "startDate")), {}};
      return;
    }
    if (name != "Record") return;
    const RecordKind* kind = kindOf(attribute(attributes, "type"));
    if (kind == nullptr) return;
    const std::string_view unit = attribute(attributes, "unit");
    Found found{line,
                kind->sign,
                std::string(attribute(attributes, "startDate")),
                std::string(attribute(attributes, "value")),
                std::string(unit),
                {}};
    if (const auto problem = problemOf(*kind, found)) return reject(line, *problem);
    found.keptUnit = std::string(unitOf(*kind, unit)->kept);
    if (correlation_) {
      correlation_->records.push_back(std::move(found));
    } else if (isBloodPressure(kind->sign)) {
      singles_.push_back(std::move(found));
    } else {
      pass(line, found.startDate, {found});
    }
  }

  void end(std::string_view name) {
    if (name != "Correlation" || correlationDepth_ == 0) return;
    if (--correlationDepth_ == 0 && correlation_) closeCorrelation();
  }

  // The blood pressures that stood alone and that no correlation holds;
  // a systolic and a diastolic of one moment make one reading.
  void finish() {
    std::stable_sort(singles_.begin(), singles_.end(),
                     [](const Found& a, const Found& b) { return a.line < b.line; });
    std::vector<std::vector<Found>> alone;
    std::map<std::string, std::size_t> byStamp;
    for (Found& single : singles_) {
      if (paired_.contains(single.key())) continue;
      const auto at = byStamp.find(single.startDate);
      if (at != byStamp.end()) {
        auto& group = alone[at->second];
        const bool has =
            std::any_of(group.begin(), group.end(), [&](const Found& f) { return f.sign == single.sign; });
        if (!has) {
          group.push_back(std::move(single));
          continue;
        }
      }
      byStamp[single.startDate] = alone.size();
      alone.push_back({std::move(single)});
    }
    for (const auto& group : alone) pass(group.front().line, group.front().startDate, group);
  }

 private:
  static std::optional<std::string> problemOf(const RecordKind& kind, const Found& found) {
    const std::string what(kind.what);
    if (found.value.empty()) return what + " without a value";
    if (!parseStamp(found.startDate))
      return what + " dated '" + found.startDate + "', not like 2020-10-30 14:18:21 +1100";
    if (unitOf(kind, found.fileUnit) == nullptr) {
      std::string known(kind.units[0].file);
      if (!kind.units[1].file.empty()) known += " or " + std::string(kind.units[1].file);
      return what + " in '" + found.fileUnit + "', not " + known;
    }
    return std::nullopt;
  }

  void closeCorrelation() {
    Correlation done = std::move(*correlation_);
    correlation_.reset();
    const auto count = [&](Sign sign) {
      return std::count_if(done.records.begin(), done.records.end(),
                           [&](const Found& f) { return f.sign == sign; });
    };
    if (done.records.size() != 2 || count(Sign::Systolic) != 1 || count(Sign::Diastolic) != 1)
      return reject(done.line, "a blood-pressure correlation needs one systolic and one diastolic record");
    for (const Found& record : done.records) paired_.insert(record.key());
    const std::string& stamp = parseStamp(done.startDate) ? done.startDate : done.records[0].startDate;
    pass(done.line, stamp, done.records);
  }

  void pass(int line, const std::string& startDate, const std::vector<Found>& values) {
    const Stamp stamp = *parseStamp(startDate);
    ImportedReading reading;
    reading.line = line;
    reading.date = stamp.date;
    reading.time = stamp.time;
    reading.utcOffsetMinutes = stamp.offsetMinutes;
    for (const Found& found : values) reading.value(found.sign) = ReadValue{found.value, found.keptUnit};
    rows_.emplace_back(std::move(reading));
  }

  void reject(int line, std::string reason) { rows_.emplace_back(RejectedRow{line, std::move(reason)}); }

  XML_Parser parser_;
  std::deque<ReadRow>& rows_;
  int correlationDepth_ = 0;
  std::optional<Correlation> correlation_;
  std::vector<Found> singles_;
  std::set<std::string> paired_;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  static_cast<Collector*>(data)->start(name, attributes);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
  static_cast<Collector*>(data)->end(name);
}

// The parser, or why there is none. expat is loaded here, at the first.
XML_Parser newParser() {
  if (const std::string& missing = expatFailure(); !missing.empty())
    throw ImportError("the Apple Health export cannot be read: " + missing);
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (parser == nullptr) throw ImportError("there is not enough memory to read the XML");
  return parser;
}

// Reads on, a chunk at a time, until a row is there; the rows of one chunk
// wait in a queue.
class AppleHealthRows : public RowSource {
 public:
  AppleHealthRows(std::istream& in, std::size_t chunk)
      : in_(in), buffer_(std::max<std::size_t>(chunk, 1)), parser_(newParser()), collector_(parser_, rows_) {
    XML_SetUserData(parser_, &collector_);
    XML_SetElementHandler(parser_, onStart, onEnd);
  }
  ~AppleHealthRows() override { XML_ParserFree(parser_); }
  AppleHealthRows(const AppleHealthRows&) = delete;
  AppleHealthRows& operator=(const AppleHealthRows&) = delete;

  std::optional<ReadRow> next() override {
    while (rows_.empty() && !done_) readOn();
    if (rows_.empty()) {
      if (!malformed_.empty()) throw ImportError(malformed_);
      return std::nullopt;
    }
    ReadRow row = std::move(rows_.front());
    rows_.pop_front();
    return row;
  }

 private:
  void readOn() {
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    const auto got = static_cast<int>(in_.gcount());
    if (in_.bad()) throw ImportError("the file cannot be read on");
    const bool last = !in_;
    if (XML_Parse(parser_, buffer_.data(), got, last ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR) {
      malformed_ = "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": the XML breaks off (" +
                   XML_ErrorString(XML_GetErrorCode(parser_)) + ")";
      done_ = true;
      rows_.clear();  // the import ends here and keeps nothing of the file
      return;
    }
    if (!last) return;
    collector_.finish();
    done_ = true;
  }

  std::istream& in_;
  std::vector<char> buffer_;
  XML_Parser parser_;
  std::deque<ReadRow> rows_;
  Collector collector_;
  bool done_ = false;
  std::string malformed_;
};

}  // namespace

std::unique_ptr<RowSource> openAppleHealth(std::istream& in, std::size_t chunk) {
  return std::make_unique<AppleHealthRows>(in, chunk);
}

bool looksLikeAppleHealth(std::string_view start) {
  if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
  return start.starts_with("<?xml") && (start.find("<!DOCTYPE HealthData") != std::string_view::npos ||
                                        start.find("<HealthData") != std::string_view::npos);
}

std::vector<std::string> appleHealthRecords() {
  constexpr std::string_view kPrefix = "HKQuantityTypeIdentifier";
  std::vector<std::string> read;
  for (const RecordKind& kind : kRecordKinds)
    read.push_back(std::string(kind.type.substr(kPrefix.size())) + " - " +
                   std::string(history::describe(kind.sign).csvColumn));
  read.emplace_back("startDate - date, time and UTC offset");
  return read;
}

}  // namespace kov::imports
