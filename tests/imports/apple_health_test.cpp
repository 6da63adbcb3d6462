// Apple Health's export.xml: the readings it holds, each once, with its
// line, and the records that are no reading, said by line.
#include "imports/apple_health.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "imports/import_error.h"

namespace kov::imports {
namespace {

struct Read {
  std::vector<ImportedReading> readings;
  std::vector<RejectedRow> rejected;
  std::string failure;  // the ImportError, if one came
};

Read readText(const std::string& text, std::size_t chunk = std::size_t{1} << 16) {
  Read read;
  std::istringstream in(text);
  const auto rows = openAppleHealth(in, chunk);
  try {
    while (auto row = rows->next()) {
      if (auto* reading = std::get_if<ImportedReading>(&*row)) read.readings.push_back(*reading);
      if (auto* rejected = std::get_if<RejectedRow>(&*row)) read.rejected.push_back(*rejected);
    }
  } catch (const ImportError& error) {
    read.failure = error.what();
  }
  return read;
}

std::string fixture() {
  std::ifstream in(KOV_IMPORT_FIXTURES "/apple-export.xml", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// "line date time offset sign=value unit ..." of a reading.
std::string shown(const ImportedReading& r) {
  static constexpr const char* kSigns[] = {"age", "weight", "pulse", "systolic", "diastolic", "chol", "trig"};
  std::string text = std::to_string(r.line) + " " + r.date + " " + r.time + " " +
                     (r.utcOffsetMinutes ? std::to_string(*r.utcOffsetMinutes) : "-");
  for (std::size_t i = 0; i < history::kSignCount; ++i)
    if (r.values[i]) text += std::string(" ") + kSigns[i] + "=" + r.values[i]->text + " " + r.values[i]->unit;
  return text;
}

TEST(AppleHealth, EachReadingOnceWithItsUnitAndLine) {
  const Read read = readText(fixture());
  std::vector<std::string> readings;
  for (const ImportedReading& r : read.readings) readings.push_back(shown(r));
  const std::vector<std::string> expected = {
      // Beats a minute, lb and mmHg are the signs' own units: kept without one.
      "9 2020-10-30 14:18:21 660 pulse=72 ",
      "13 2020-10-31 07:02:10 660 weight=70.45 kg",
      "14 2020-11-02 07:10:00 -300 weight=155.2 ",
      // In its correlation and alone too: once.
      "21 2020-11-01 08:15:00 660 systolic=128  diastolic=84 ",
      "28 2020-11-06 21:30:05 630 systolic=124  diastolic=81 ",
      // A systolic and a diastolic alone at one moment: one reading.
      "17 2020-11-03 19:40:00 660 systolic=119  diastolic=77 ",
  };
  EXPECT_EQ(readings, expected);
  const std::vector<RejectedRow> rejected = {
      {19, "body mass in 'st', not kg or lb"},
      {20, "heart rate dated '2020-11-04 7:00 +1100', not like 2020-10-30 14:18:21 +1100"},
      {25, "a blood-pressure correlation needs one systolic and one diastolic record"},
  };
  EXPECT_EQ(read.rejected, rejected);
  EXPECT_EQ(read.failure, "");
}

TEST(AppleHealth, TheChunkSizeChangesNothing) {
  const std::string text = fixture();
  const Read whole = readText(text);
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
    const Read pieces = readText(text, chunk);
    EXPECT_EQ(pieces.readings, whole.readings) << chunk;
    EXPECT_EQ(pieces.rejected, whole.rejected) << chunk;
  }
}

TEST(AppleHealth, RecordsThatAreNoReadingAreToldByLine) {
  const std::string head = "<?xml version=\"1.0\"?>\n<HealthData>\n";
  const struct {
    const char* record;
    const char* reason;
  } cases[] = {
      {R"(<Record type="HKQuantityTypeIdentifierHeartRate" unit="count/min" startDate="2020-10-30 14:18:21 +1100"/>)",
       "heart rate without a value"},
      {R"(<Record type="HKQuantityTypeIdentifierHeartRate" unit="count/s" startDate="2020-10-30 14:18:21 +1100" value="1.2"/>)",
       "heart rate in 'count/s', not count/min"},
      {R"(<Record type="HKQuantityTypeIdentifierBloodPressureSystolic" unit="kPa" startDate="2020-10-30 14:18:21 +1100" value="16"/>)",
       "systolic in 'kPa', not mmHg"},
      {R"(<Record type="HKQuantityTypeIdentifierBodyMass" unit="kg" startDate="2020-02-30 07:00:00 +0000" value="70"/>)",
       "body mass dated '2020-02-30 07:00:00 +0000', not like 2020-10-30 14:18:21 +1100"},
      {R"(<Record type="HKQuantityTypeIdentifierBodyMass" unit="kg" startDate="2020-10-30T07:00:00Z" value="70"/>)",
       "body mass dated '2020-10-30T07:00:00Z', not like 2020-10-30 14:18:21 +1100"},
      {R"(<Correlation type="HKCorrelationTypeIdentifierBloodPressure" startDate="2020-10-30 14:18:21 +1100"/>)",
       "a blood-pressure correlation needs one systolic and one diastolic record"},
  };
  for (const auto& c : cases) {
    const Read read = readText(head + c.record + "\n</HealthData>\n");
    EXPECT_TRUE(read.readings.empty()) << c.record;
    EXPECT_EQ(read.rejected, (std::vector<RejectedRow>{{3, c.reason}})) << c.record;
  }
}

TEST(AppleHealth, AFileThatIsNoXmlSaysWhereItBroke) {
  const Read read = readText(
      "<?xml version=\"1.0\"?>\n<HealthData>\n"
      R"(<Record type="HKQuantityTypeIdentifierHeartRate" unit="count/min" startDate="2020-10-30 14:18:21 +1100" value="70"/>)"
      "\n<Record type=\"x\">\n</HealthData>\n");
  EXPECT_EQ(read.failure, "line 5: the XML breaks off (mismatched tag)");
  EXPECT_EQ(readText("").failure, "line 1: the XML breaks off (no element found)");
}

// An export of `records` heart rates, made as it is read: how far the
// reader has asked for it shows whether it reads as a stream.
class GeneratedExport : public std::streambuf {
 public:
  explicit GeneratedExport(long records) : left_(records) {
    piece_ = "<?xml version=\"1.0\"?>\n<HealthData>\n";
  }
  std::size_t served() const { return served_; }

 protected:
  int_type underflow() override {
    if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!piece_.empty() || refill()) {
      current_.swap(piece_);
      piece_.clear();
      served_ += current_.size();
      setg(current_.data(), current_.data(), current_.data() + current_.size());
      return traits_type::to_int_type(current_[0]);
    }
    return traits_type::eof();
  }

 private:
  bool refill() {
    if (left_ < 0) return false;
    if (left_-- == 0) {
      piece_ = "</HealthData>\n";
      return true;
    }
    piece_ =
        R"( <Record type="HKQuantityTypeIdentifierHeartRate" unit="count/min" startDate="2020-10-30 14:18:21 +1100" value="72"/>)"
        "\n";
    return true;
  }
  long left_;
  std::string piece_, current_;
  std::size_t served_ = 0;
};

TEST(AppleHealth, ReadsAsAStreamNotTheWholeFileFirst) {
  constexpr long kRecords = 200'000;  // some 24 MB
  GeneratedExport file(kRecords);
  std::istream in(&file);
  const auto rows = openAppleHealth(in, 1 << 16);
  ASSERT_TRUE(rows->next());
  EXPECT_LT(file.served(), std::size_t{1} << 17);  // a chunk or two
  long readings = 1;
  while (rows->next()) ++readings;
  EXPECT_EQ(readings, kRecords);
}

TEST(AppleHealth, KnownFromItsFirstBytes) {
  const std::string text = fixture();
  EXPECT_TRUE(looksLikeAppleHealth(text.substr(0, 200)));
  EXPECT_TRUE(looksLikeAppleHealth("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<HealthData locale=\"de\">"));
  EXPECT_FALSE(looksLikeAppleHealth("<?xml version=\"1.0\"?>\n<gpx>"));
  EXPECT_FALSE(looksLikeAppleHealth("Date,Heart rate,Systolic\n<HealthData"));
}

}  // namespace
}  // namespace kov::imports
