// Each format's hand-made fixture: recognised from its first lines and
// read row by row as the importer will get it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "history/signs.h"
#include "imports/format.h"
#include "imports/import_error.h"
#include "imports/open_rows.h"

namespace kov::imports {
namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(KOV_IMPORT_FIXTURES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// "line date time[+offset] sign=value[unit]... note='...'" or "line: reason".
std::string told(const ReadRow& row) {
  if (const auto* rejected = std::get_if<RejectedRow>(&row))
    return std::to_string(rejected->line) + ": " + rejected->reason;
  const auto& reading = std::get<ImportedReading>(row);
  std::string text = std::to_string(reading.line) + " " + reading.date;
  if (!reading.time.empty()) text += " " + reading.time;
  if (reading.utcOffsetMinutes) text += "@" + std::to_string(*reading.utcOffsetMinutes);
  for (const history::SignInfo& info : history::signTable()) {
    if (const auto& value = reading.value(info.sign))
      text += " " + std::string(info.csvColumn) + "=" + value->text + value->unit;
  }
  if (!reading.note.empty()) text += " note='" + reading.note + "'";
  return text;
}

std::vector<std::string> rowsOf(const std::string& bytes, const Format& format, ReadOptions options = {}) {
  options.zoneModuleFolder = KOV_ZONE_MODULE_FOLDER;  // the build's bin/
  std::istringstream in(bytes);
  std::unique_ptr<RowSource> rows = openRows(format, in, options);
  std::vector<std::string> lines;
  while (std::optional<ReadRow> row = rows->next()) lines.push_back(told(*row));
  return lines;
}

struct Case {
  std::string file;
  std::string format;
  std::vector<std::string> rows;
};

class Formats : public testing::Test {
 protected:
  // Epoch times are shown in the computer's zone: the test's is UTC.
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
};

TEST_F(Formats, EachFixtureIsRecognisedAndReadAsItsAppMeantIt) {
  const Case cases[] = {
      {"withings-bp.csv",
       "withings-bp",
       {"2 2025-10-02 07:34:49 pulse=64 systolic=121 diastolic=79 note='after the walk'",
        "3 2025-10-01 20:10:05 pulse=71", "4 2025-10-01 07:30:00 pulse=66 systolic=118 diastolic=77"}},
      {"withings-weight.csv",
       "withings-weight",
       {"2 2025-10-02 07:40:12 weight=72.35kg", "3 2025-09-30 07:38:40 weight=72.80kg note='new scale'"}},
      {"omron-connect.csv",
       "omron-connect",
       {"2 2024-11-21 11:40@420 pulse=70 systolic=132 diastolic=84",
        "3 2024-11-20 07:05@420 systolic=128 diastolic=82"}},
      {"omron-report.csv",
       "omron-report",
       {"2 2025-01-06 08:12 pulse=66 systolic=125 diastolic=81 note='before coffee'",
        "3 2025-01-16 21:03 systolic=119 diastolic=76"}},
      {"bp-app.csv",
       "bp-app",
       {"2 2025-01-01 08:00:00@0 weight=80.5kg pulse=72 systolic=131 diastolic=85 note='morning; left arm'",
        "3 2025-01-02 08:00:00@0 weight=81kg"}},
      {"bp-app-de.csv",
       "bp-app-de",
       {"2 2025-03-30 08:41:10 pulse=70 systolic=127 diastolic=83 note='nach dem Aufstehen'",
        "3: no values"}},
      {"samsung-health.csv",
       "samsung-health",
       {"3 2025-06-10 10:00:00@60 pulse=67.0 systolic=122.0 diastolic=80.0", "4: no values",
        "5 2025-06-11 00:30:00@60 systolic=118.0 diastolic=76.0 note='late'"}},
      {"openscale.csv",
       "openscale",
       {"2 2025-01-02 07:15 weight=71.4kg note='after running'", "3 2025-01-03 07:20 weight=71.1kg"}},
      {"vitadock.csv",
       "vitadock",
       {"1 2015-06-25 19:14 pulse=72 systolic=104 diastolic=68",
        "2 2015-06-26 07:02 pulse=64 systolic=131 diastolic=88"}},
      // Diastolic before systolic: known by name, never by place.
      {"cuff-reader.csv", "csv", {"2 2025-03-30 08:41:10 pulse=61 systolic=124 diastolic=79"}},
      {"german-sheet.tsv",
       "csv",
       {"2 2025-01-02 07:15 weight=71.4kg pulse=66 systolic=125 diastolic=82 note='morgens'"}},
      // Read by its own reader: the blood pressures standing alone come last.
      {"apple-export.xml",
       "apple-health",
       {"9 2020-10-30 14:18:21@660 pulse=72", "13 2020-10-31 07:02:10@660 weight=70.45kg",
        "14 2020-11-02 07:10:00@-300 weight=155.2", "19: body mass in 'st', not kg or lb",
        "20: heart rate dated '2020-11-04 7:00 +1100', not like 2020-10-30 14:18:21 +1100",
        "21 2020-11-01 08:15:00@660 systolic=128 diastolic=84",
        "25: a blood-pressure correlation needs one systolic and one diastolic record",
        "28 2020-11-06 21:30:05@630 systolic=124 diastolic=81",
        "17 2020-11-03 19:40:00@660 systolic=119 diastolic=77"}},
      {"fitness-suite.csv",
       "fitness-suite",
       {"2 2025-01-05 age=45 weight=150 pulse=64 systolic=120 diastolic=80 cholesterol=190 triglyceride=110",
        "3 2025-01-06 07:30:10 age=45 weight=149.5 note='first, of two'",
        "4 2025-01-06 19:05 age=45 pulse=66 systolic=118 diastolic=79"}},
  };
  for (const Case& c : cases) {
    const std::string bytes = fixture(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const Format* format = recognise(bytes);
    ASSERT_NE(format, nullptr) << c.file;
    EXPECT_EQ(format->name, c.format) << c.file;
    EXPECT_EQ(rowsOf(bytes, *format), c.rows) << c.file;
  }
}

TEST_F(Formats, ReadsUnitsInCellsMissingMarksAndDecimalCommas) {
  const std::string bytes =
      "Date;Time;Systolic;Diastolic;Pulse;Weight\n"
      "2025-02-03;08:00;121 mmHg;null;-;72,5 kg\n"
      "2025-02-04;;abc;260;;165 lb\n"
      ";08:00;120;80;;\n"
      "2025-02-31;08:00;120;80;;\n"
      "2025-02-05;8.00;120;80;;\n";
  EXPECT_EQ(
      rowsOf(bytes, *recognise(bytes)),
      (std::vector<std::string>{"2 2025-02-03 08:00 weight=72.5kg systolic=121",
                                // The importer tells what is wrong with the values.
                                "3 2025-02-04 weight=165 systolic=abc diastolic=260", "4: no date",
                                "5: date '2025-02-31' is not a date of a known shape (see --date-format)",
                                "6: time '8.00' is not a time of day"}));
}

TEST_F(Formats, MapAndDateFormatReadWhatIsNotRecognised) {
  const std::string bytes = "when,high,low,remark\n03/02/2025 7:05,120,80,ok\n";
  ReadOptions options;
  options.mappings = {{"when", "datetime"}, {"high", "systolic"}, {"low", "diastolic"}, {"remark", "note"}};
  options.dateFormat = "%d/%m/%Y %H:%M";
  EXPECT_EQ(rowsOf(bytes, *formatNamed("csv"), options),
            std::vector<std::string>{"2 2025-02-03 07:05 systolic=120 diastolic=80 note='ok'"});
}

TEST_F(Formats, AFileWithoutTheColumnsItNeedsSaysWhatItFoundAndWhatIsMissing) {
  const std::string bytes = "when,high,low\n2025-01-01,120,80\n";
  try {
    rowsOf(bytes, *formatNamed("csv"));
    FAIL() << "no error";
  } catch (const ImportError& error) {
    EXPECT_STREQ(error.what(),
                 "the file's columns are 'when', 'high', 'low': a date and a column of a sign is missing "
                 "(name them with --map COLUMN=SIGN)");
  }
  ReadOptions badMap;
  badMap.mappings = {{"nothere", "systolic"}};
  EXPECT_THROW(rowsOf("date,sys\n2025-01-01,120\n", *formatNamed("csv"), badMap), ImportError);
  badMap.mappings = {{"sys", "blood"}};
  EXPECT_THROW(rowsOf("date,sys\n2025-01-01,120\n", *formatNamed("csv"), badMap), ImportError);
}

TEST_F(Formats, AZoneNamedByTheIanaDatabaseGivesTheOffsetOfThatDay) {
  const std::string bytes =
      "date,time,timezone,pulse\n"
      "2024-07-01,08:00,Europe/Berlin,60\n"  // summer time
      "2024-01-15,08:00,Europe/Berlin,61\n"
      "2024-10-27,02:30,Europe/Berlin,62\n"     // seen twice that night: the first
      "2024-03-10,02:30,America/New_York,63\n"  // skipped by the clocks: the offset before
      "2024-07-01,08:00,Asia/Kolkata,64\n"
      "2024-07-01,,Europe/Berlin,65\n"  // no time, no offset
      "2024-07-01,08:00,Mars/Olympus,66\n"
      "2024-07-01,08:00,../../etc/passwd,67\n"
      "2024-07-01,08:00,,68\n";
  EXPECT_EQ(rowsOf(bytes, *formatNamed("csv")),
            (std::vector<std::string>{"2 2024-07-01 08:00@120 pulse=60", "3 2024-01-15 08:00@60 pulse=61",
                                      "4 2024-10-27 02:30@120 pulse=62", "5 2024-03-10 02:30@-300 pulse=63",
                                      "6 2024-07-01 08:00@330 pulse=64", "7 2024-07-01 pulse=65",
                                      "8: time zone 'Mars/Olympus' is no zone known",
                                      "9: time zone '../../etc/passwd' is no zone known",
                                      "10 2024-07-01 08:00 pulse=68"}));
}

TEST_F(Formats, WhatIsNoCsvOfReadingsIsNotTakenForOne) {
  // XML is Apple Health's export or nothing the suite reads.
  EXPECT_EQ(recognise("<?xml version=\"1.0\"?>\n<HealthData>")->name, "apple-health");
  EXPECT_EQ(recognise("<?xml version=\"1.0\"?>\n<gpx><trk/></gpx>"), nullptr);
  EXPECT_EQ(recognise("date,systolic\n")->name, "csv");
  // Samsung's metadata line with nothing after it.
  EXPECT_EQ(recognise("com.samsung.health.blood_pressure,1,1\n\n")->name, "csv");
  EXPECT_NE(formatNamed("withings-bp"), nullptr);
  EXPECT_EQ(formatNamed("nothing"), nullptr);
}

}  // namespace
}  // namespace kov::imports
