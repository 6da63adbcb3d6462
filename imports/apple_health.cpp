#include "imports/apple_health.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace kov::imports {
namespace {

// The records that are readings, each with the units a value may carry.
struct RecordKind {
  std::string_view type;
  std::string_view sign;
  std::string_view what;  // as a message names it
  std::array<std::string_view, 2> units;
};
constexpr RecordKind kRecordKinds[] = {
    {"HKQuantityTypeIdentifierBloodPressureSystolic", "systolic", "systolic", {"mmHg", ""}},
    {"HKQuantityTypeIdentifierBloodPressureDiastolic", "diastolic", "diastolic", {"mmHg", ""}},
    {"HKQuantityTypeIdentifierHeartRate", "pulse", "heart rate", {"count/min", ""}},
    {"HKQuantityTypeIdentifierBodyMass", "weight", "body mass", {"kg", "lb"}},
};
constexpr std::string_view kBloodPressure = "HKCorrelationTypeIdentifierBloodPressure";

const RecordKind* kindOf(std::string_view type) {
  for (const RecordKind& kind : kRecordKinds)
    if (kind.type == type) return &kind;
  return nullptr;
}

bool isBloodPressure(const RecordKind& kind) {
  return kind.sign == "systolic" || kind.sign == "diastolic";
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
      minute > 59 || second < 0 || second > 60 || offsetHours < 0 || offsetHours > 14 || offsetMinutes < 0 ||
      offsetMinutes > 59)
    return std::nullopt;
  const int offset = offsetHours * 60 + offsetMinutes;
  return Stamp{std::string(text.substr(0, 10)), std::string(text.substr(11, 8)),
               text[20] == '-' ? -offset : offset};
}

// A record of a known kind, as found.
struct Found {
  long line = 0;
  const RecordKind* kind = nullptr;
  std::string startDate;
  HealthValue value;
  // The same reading, wherever it stands.
  std::string key() const {
    return std::string(value.sign) + '\n' + startDate + '\n' + value.value + '\n' + value.unit;
  }
};

struct Correlation {
  long line = 0;
  std::string startDate;
  std::vector<Found> records;
};

class Reader {
 public:
  Reader(XML_Parser parser, const HealthSink& sink) : parser_(parser), sink_(sink) {}

  void start(std::string_view name, const XML_Char** attributes) {
    const long line = static_cast<long>(XML_GetCurrentLineNumber(parser_));
    if (name == "Correlation") {
      ++correlationDepth_;
      if (correlationDepth_ == 1 && attribute(attributes, "type") == kBloodPressure)
        correlation_ = Correlation{line, std::string(attribute(attributes, "startDate")), {}};
      return;
    }
    if (name != "Record") return;
    const RecordKind* kind = kindOf(attribute(attributes, "type"));
    if (kind == nullptr) return;
    Found found{line, kind, std::string(attribute(attributes, "startDate")),
                HealthValue{kind->sign, std::string(attribute(attributes, "value")),
                            std::string(attribute(attributes, "unit"))}};
    if (const auto problem = problemOf(found)) return reject(line, *problem);
    if (correlation_) {
      correlation_->records.push_back(std::move(found));
    } else if (isBloodPressure(*kind)) {
      singles_.push_back(std::move(found));
    } else {
      pass(line, found.startDate, {found.value});
    }
  }

  void end(std::string_view name) {
    if (name != "Correlation" || correlationDepth_ == 0) return;
    if (--correlationDepth_ == 0 && correlation_) closeCorrelation();
  }

  // The blood pressures that stood alone and that no correlation holds;
  // a systolic and a diastolic of one moment make one reading.
  void finish() {
    std::sort(singles_.begin(), singles_.end(),
              [](const Found& a, const Found& b) { return a.line < b.line; });
    std::vector<std::pair<Found, std::vector<HealthValue>>> alone;
    std::map<std::string, std::size_t> byStamp;
    for (Found& single : singles_) {
      if (paired_.contains(single.key())) continue;
      const auto at = byStamp.find(single.startDate);
      if (at != byStamp.end()) {
        auto& values = alone[at->second].second;
        const bool has = std::any_of(values.begin(), values.end(),
                                     [&](const HealthValue& v) { return v.sign == single.value.sign; });
        if (!has) {
          values.push_back(single.value);
          continue;
        }
      }
      byStamp[single.startDate] = alone.size();
      std::vector<HealthValue> values{single.value};
      alone.emplace_back(std::move(single), std::move(values));
    }
    for (auto& [first, values] : alone) {
      std::sort(values.begin(), values.end(), [](const HealthValue& a, const HealthValue& b) {
        return a.sign > b.sign;
      });  // systolic first
      pass(first.line, first.startDate, values);
    }
  }

  HealthEnd& result() { return end_; }

 private:
  std::optional<std::string> problemOf(const Found& found) const {
    const std::string what(found.kind->what);
    if (found.value.value.empty()) return what + " without a value";
    if (!parseStamp(found.startDate))
      return what + " dated '" + found.startDate + "', not like 2020-10-30 14:18:21 +1100";
    const auto& units = found.kind->units;
    if (std::find(units.begin(), units.end(), found.value.unit) == units.end() || found.value.unit.empty()) {
      std::string known(units[0]);
      if (!units[1].empty()) known += " or " + std::string(units[1]);
      return what + " in '" + found.value.unit + "', not " + known;
    }
    return std::nullopt;
  }

  void closeCorrelation() {
    Correlation done = std::move(*correlation_);
    correlation_.reset();
    const auto count = [&](std::string_view sign) {
      return std::count_if(done.records.begin(), done.records.end(),
                           [&](const Found& f) { return f.value.sign == sign; });
    };
    if (done.records.size() != 2 || count("systolic") != 1 || count("diastolic") != 1)
      return reject(done.line, "a blood-pressure correlation needs one systolic and one diastolic record");
    std::sort(done.records.begin(), done.records.end(),
              [](const Found& a, const Found& b) { return a.value.sign > b.value.sign; });
    for (const Found& record : done.records) paired_.insert(record.key());
    const std::string& stamp = parseStamp(done.startDate) ? done.startDate : done.records[0].startDate;
    pass(done.line, stamp, {done.records[0].value, done.records[1].value});
  }

  void pass(long line, const std::string& startDate, std::vector<HealthValue> values) {
    const Stamp stamp = *parseStamp(startDate);
    ++end_.readings;
    if (sink_.reading)
      sink_.reading(HealthReading{line, stamp.date, stamp.time, stamp.offsetMinutes, std::move(values)});
  }

  void reject(long line, std::string reason) {
    ++end_.rejected;
    if (sink_.rejected) sink_.rejected(HealthRejection{line, std::move(reason)});
  }

  XML_Parser parser_;
  const HealthSink& sink_;
  HealthEnd end_;
  int correlationDepth_ = 0;
  std::optional<Correlation> correlation_;
  std::vector<Found> singles_;
  std::set<std::string> paired_;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  static_cast<Reader*>(data)->start(name, attributes);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
  static_cast<Reader*>(data)->end(name);
}

// The parser, freed when it goes.
struct Parser {
  Parser() : handle(XML_ParserCreate("UTF-8")) {}
  ~Parser() { XML_ParserFree(handle); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  XML_Parser handle;
};

}  // namespace

HealthEnd readAppleHealth(std::istream& in, const HealthSink& sink, std::size_t chunk) {
  Parser parser;
  if (parser.handle == nullptr) return HealthEnd{0, 0, "there is not enough memory"};
  Reader reader(parser.handle, sink);
  XML_SetUserData(parser.handle, &reader);
  XML_SetElementHandler(parser.handle, onStart, onEnd);
  std::vector<char> buffer(std::max<std::size_t>(chunk, 1));
  for (;;) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<int>(in.gcount());
    const bool last = !in;
    if (XML_Parse(parser.handle, buffer.data(), got, last ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR) {
      reader.result().malformed = "line " + std::to_string(XML_GetCurrentLineNumber(parser.handle)) + ": " +
                                  XML_ErrorString(XML_GetErrorCode(parser.handle));
      break;
    }
    if (last) break;
  }
  reader.finish();
  return reader.result();
}

bool looksLikeAppleHealth(std::string_view start) {
  if (start.starts_with("\xEF\xBB\xBF")) start.remove_prefix(3);
  return start.starts_with("<?xml") && (start.find("<!DOCTYPE HealthData") != std::string_view::npos ||
                                        start.find("<HealthData") != std::string_view::npos);
}

}  // namespace kov::imports
