// Apple Health's export.xml: the readings it holds, each once, with its
// line, and the records that are no reading, said by line.
#include "imports/apple_health.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kov::imports {
namespace {

struct Read {
  std::vector<HealthReading> readings;
  std::vector<HealthRejection> rejected;
  HealthEnd end;
};

Read readAll(std::istream& in, std::size_t chunk = 1 << 16) {
  Read read;
  const HealthSink sink{[&](const HealthReading& r) { read.readings.push_back(r); },
                        [&](const HealthRejection& r) { read.rejected.push_back(r); }};
  read.end = readAppleHealth(in, sink, chunk);
  return read;
}

Read readText(const std::string& text, std::size_t chunk = 1 << 16) {
  std::istringstream in(text);
  return readAll(in, chunk);
}

std::string fixture() {
  std::ifstream in(KOV_IMPORT_FIXTURES "/apple-export.xml", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// "line date time offset sign=value unit ..." of a reading.
std::string shown(const HealthReading& r) {
  std::string text =
      std::to_string(r.line) + " " + r.date + " " + r.time + " " + std::to_string(r.offsetMinutes);
  for (const HealthValue& v : r.values) text += " " + std::string(v.sign) + "=" + v.value + " " + v.unit;
  return text;
}

TEST(AppleHealth, EachReadingOnceWithItsUnitAndLine) {
  const Read read = readText(fixture());
  std::vector<std::string> readings;
  for (const HealthReading& r : read.readings) readings.push_back(shown(r));
  const std::vector<std::string> expected = {
      "9 2020-10-30 14:18:21 660 pulse=72 count/min",
      "13 2020-10-31 07:02:10 660 weight=70.45 kg",
      "14 2020-11-02 07:10:00 -300 weight=155.2 lb",
      // In its correlation and alone too: once.
      "21 2020-11-01 08:15:00 660 systolic=128 mmHg diastolic=84 mmHg",
      // Diastolic first in the file, systolic first in the reading.
      "28 2020-11-06 21:30:05 630 systolic=124 mmHg diastolic=81 mmHg",
      // A systolic and a diastolic alone at one moment: one reading.
      "17 2020-11-03 19:40:00 660 systolic=119 mmHg diastolic=77 mmHg",
  };
  EXPECT_EQ(readings, expected);
  const std::vector<HealthRejection> rejected = {
      {19, "body mass in 'st', not kg or lb"},
      {20, "heart rate dated '2020-11-04 7:00 +1100', not like 2020-10-30 14:18:21 +1100"},
      {25, "a blood-pressure correlation needs one systolic and one diastolic record"},
  };
  EXPECT_EQ(read.rejected, rejected);
  EXPECT_EQ(read.end, (HealthEnd{6, 3, ""}));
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
    EXPECT_EQ(read.rejected, (std::vector<HealthRejection>{{3, c.reason}})) << c.record;
  }
}

TEST(AppleHealth, AFileThatIsNoXmlSaysWhereItBroke) {
  const Read read = readText(
      "<?xml version=\"1.0\"?>\n<HealthData>\n"
      R"(<Record type="HKQuantityTypeIdentifierHeartRate" unit="count/min" startDate="2020-10-30 14:18:21 +1100" value="70"/>)"
      "\n<Record type=\"x\">\n</HealthData>\n");
  EXPECT_EQ(read.readings.size(), 1U);
  EXPECT_EQ(read.end.malformed, "line 5: mismatched tag");
  EXPECT_FALSE(readText("").end.malformed.empty());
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
