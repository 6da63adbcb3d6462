// The CSV a member takes to the doctor: the writer against awkward values,
// and vorn --export-csv against a real data folder.
#include "reports/csv_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "history/history_store.h"
#include "platform/headless/headless_machine.h"
#include "tests/history/history_test_support.h"

namespace kov::reports {
namespace {

namespace fs = std::filesystem;
using test::logEntry;
using test::logOf;

TEST(CsvField, AwkwardValues) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {
      {"", ""},
      {"150", "150"},
      {"-3", "-3"},  // a number, not a formula
      {"98.6", "98.6"},
      {"18O", "18O"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {" lead", "\" lead\""},
      {"trail ", "\"trail \""},
      {"=1+2", "\"'=1+2\""},
      {"+A1", "\"'+A1\""},
      {"-A1", "\"'-A1\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\tx", "\"'\tx\""},
      {"=\"x\",y", "\"'=\"\"x\"\",y\""},
      {"'-) fine", "\"''-) fine\""},  // the guard's own mark, guarded
      {"''-x", "\"'''-x\""},
      {"'tis", "'tis"},
      {"½", "½"},
  };
  for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

history::Reading reading(std::string date, bool calendar,
                         std::array<std::string, history::kSignCount> signs) {
  history::Reading r;
  r.date = std::move(date);
  r.calendarDate = calendar;
  r.text = std::move(signs);
  return r;
}

TEST(CsvWriter, OneLinePerReadingNumbersAsNumbersBlanksEmpty) {
  std::ostringstream out;
  writeCsv(out, {reading("2026-01-15", true, {"45", "180", "070", "120", "80", "200", "150"}),
                 reading("2026-02-01", true, {"", "179.", "", "+5", "", "", ""}),
                 // As typed in the log: code page 437 bytes, a date that is no date.
                 reading("2/30/26", false, {"4\xab", "=1", "1,5", "", "", "", "7"})});
  EXPECT_EQ(out.str(),
            "date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride,time,note\r\n"
            "2026-01-15,45,180,70,120,80,200,150,,\r\n"
            "2026-02-01,,179,,5,,,,,\r\n"
            "2/30/26,4½,\"'=1\",\"1,5\",,,,7,,\r\n");
}

// Whole numbers kept as typed come out as the same digits; past five digits
// or with leading zeros they are read and written as numbers; in another
// unit, converted and rounded as the column's unit is shown.
TEST(CsvWriter, WholeNumbersAtTheEdgesOfTheirShortestForm) {
  history::Reading r = reading("2026-01-15", true, {"0", "00", "99999", "100000", "1000000", "0070", "70"});
  r.unit[6] = "mmol/L";
  std::ostringstream out;
  writeCsv(out, {r});
  EXPECT_EQ(out.str().substr(out.str().find('\n') + 1), "2026-01-15,0,0,99999,1e+05,1e+06,70,6200,,\r\n");
}

TEST(CsvWriter, AnImportedReadingInItsSignsOwnUnitsWithItsTimeAndNote) {
  history::Reading imported = reading("2026-03-01", true, {"", "70.5", "61", "", "", "5.2", "1.5"});
  imported.unit[1] = "kg";
  imported.unit[5] = "mmol/L";
  imported.unit[6] = "mmol/L";
  imported.time = "07:34:49";
  imported.note = "Größe, \"nach\" dem Lauf";
  imported.sourceFormat = "csv";
  std::ostringstream out;
  writeCsv(out, {imported});
  // 70.5 / 0.45359237 lb; 5.2 x 38.67 and 1.5 x 88.57 mg/dL, each to the
  // whole pounds and mg/dL the screens show, never the 17 digits of the
  // converted number.
  EXPECT_EQ(out.str().substr(out.str().find('\n') + 1),
            "2026-03-01,,155,61,,,201,133,07:34:49,"
            "\"Größe, \"\"nach\"\" dem Lauf\"\r\n");
}

// The same readings in each way of measuring: the columns of a sign in
// another unit than its own name the unit; a value kept in the unit of its
// column is written as kept, any other rounded as the screens show it.
TEST(CsvWriter, EachWayOfMeasuringNamesItsColumnsAndKeepsWhatWasKeptInIt) {
  history::Reading logged = reading("2026-03-01", true, {"45", "160", "70", "120", "80", "200", "150"});
  history::Reading imported = reading("2026-03-02", true, {"", "72.4", "", "", "", "5.2", "1.5"});
  imported.unit[1] = "kg";
  imported.unit[5] = "mmol/L";
  imported.unit[6] = "mmol/L";
  imported.time = "07:30";
  const struct {
    const char* what;
    history::DisplayUnits units;
    std::string csv;
  } cases[] = {
      {"US: today's columns",
       {},
       "date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride,time,note\r\n"
       "2026-03-01,45,160,70,120,80,200,150,,\r\n"
       "2026-03-02,,160,,,,201,133,07:30,\r\n"},
      {"metric", history::DisplayUnits::of(history::UnitSystem::Metric),
       "date,age,weight_kg,pulse,systolic,diastolic,cholesterol_mmol_l,triglyceride_mmol_l,time,note\r\n"
       "2026-03-01,45,72.6,70,120,80,5.2,1.7,,\r\n"
       "2026-03-02,,72.4,,,,5.2,1.5,07:30,\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream out;
    writeCsv(out, {logged, imported}, c.units);
    EXPECT_EQ(out.str(), c.csv);
    EXPECT_EQ(csvHeader(c.units), c.csv.substr(0, c.csv.find('\r')));
  }
  // One sign in another unit, the rest as the log's.
  history::DisplayUnits mixed;
  mixed.choose(history::Sign::Triglyceride, "mmol/L");
  EXPECT_EQ(csvHeader(mixed),
            "date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride_mmol_l,time,note");
}

// Handed over one at a time, past the size at which lines go out in
// chunks, the readings give the same text as the whole list does.
TEST(CsvWriter, StreamedReadingsGiveTheSameTextAsTheList) {
  std::vector<history::Reading> readings;
  for (int k = 0; k < 5000; ++k)
    readings.push_back(reading("2026-01-" + std::to_string(10 + k % 20), true,
                               {"45", std::to_string(150 + k % 50), "1,5", "", "=2", "200", "150"}));
  std::ostringstream whole;
  writeCsv(whole, readings);
  const ReadingSource source = [&](const auto& use) {
    for (const auto& r : readings) use(r);
  };
  std::ostringstream streamed;
  EXPECT_EQ(streamCsv(streamed, source), readings.size());
  EXPECT_GT(streamed.str().size(), 128u * 1024);
  EXPECT_EQ(streamed.str(), whole.str());
  std::string pieces;
  const std::size_t count = streamCsv(
      [&](std::string_view piece) {
        pieces += piece;
        return true;
      },
      source);
  EXPECT_EQ(pieces, whole.str());
  EXPECT_EQ(count, readings.size());
}

class CsvExport : public ::testing::Test {
 protected:
  void SetUp() override {
    const LogTable annas =
        logOf({logEntry({" 2", " 1", "2026", "45", "149"}), logEntry({" 1", "15", "2026", "45", "150"})});
    records = test::wholeRecords(
        {test::memberWith("Smith", "Anna", 'f', annas), test::memberWith("Jones", "Ben", 'm')});
    std::ofstream(hm.file("kov.db2"), std::ios::binary) << records;
  }
  int run(int member, const std::optional<fs::path>& file) {
    out.str("");
    err.str("");
    return exportCsv(hm.dir(), member, file, out, err);
  }
  std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  headless::HeadlessMachine hm;
  std::string records;
  std::ostringstream out;
  std::ostringstream err;
};

constexpr const char* kAnnasCsv =
    "date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride,time,note\r\n"
    "2026-01-15,45,150,,,,,,,\r\n"
    "2026-02-01,45,149,,,,,,,\r\n";

TEST_F(CsvExport, TakesInKovDb2FirstAndWritesOldestFirst) {
  // Nothing was ever taken in: the export finds the log in kov.db2.
  EXPECT_EQ(run(1, std::nullopt), 0) << err.str();
  EXPECT_EQ(out.str(), kAnnasCsv);
  EXPECT_EQ(err.str(), "");
  // A member without readings: the header alone.
  EXPECT_EQ(run(2, std::nullopt), 0);
  EXPECT_EQ(out.str(), "date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride,time,note\r\n");
}

// A period keeps the rows of its days, both ends included.
TEST_F(CsvExport, WithinAPeriodTheRowsOfItsDaysAlone) {
  using std::chrono::year;
  const std::string header =
      "date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride,time,note\r\n";
  const struct {
    history::Period period;
    std::string rows;
  } cases[] = {
      {*history::Period::between(year{2026} / 1 / 15, year{2026} / 1 / 31), "2026-01-15,45,150,,,,,,,\r\n"},
      {*history::Period::between(year{2026} / 1 / 16, year{2026} / 2 / 1), "2026-02-01,45,149,,,,,,,\r\n"},
      {history::Period::last(*history::periodLengthOf("12m"), year{2027} / 1 / 15),
       "2026-02-01,45,149,,,,,,,\r\n"},
      {*history::Period::between(year{2026} / 1 / 16, year{2026} / 1 / 31), ""},
      {history::Period(), "2026-01-15,45,150,,,,,,,\r\n2026-02-01,45,149,,,,,,,\r\n"},
  };
  for (const auto& c : cases) {
    out.str("");
    EXPECT_EQ(exportCsv(hm.dir(), 1, std::nullopt, out, err, c.period), 0) << err.str();
    EXPECT_EQ(out.str(), header + c.rows) << c.period.name();
  }
}

TEST_F(CsvExport, IntoAFileMadeWholeWithTheUmasksMode) {
  // The umask belongs to the whole process, so it is put back straight after the export, before an
  // ASSERT could leave the test early.
  const mode_t old = ::umask(077);
  const fs::path file = hm.file("anna.csv");
  // The older text has to be gone afterwards: the export replaces the file and does not append to
  // it.
  std::ofstream(file) << "an older export";
  EXPECT_EQ(run(1, file), 0) << err.str();
  ::umask(old);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(fileText(file), kAnnasCsv);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // A new file asks for 0666, and the umask 077 takes away all rights of group and others, which
  // leaves 0600.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // Nothing but the file, kov.db2 and the history is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(hm.dir()), fs::directory_iterator()), 3);
}

// What may stand at FILE: each is replaced the way the suite replaces its
// own files, or refused with its name and left exactly as it was.
TEST_F(CsvExport, EachKindOfTargetIsReplacedInPlaceOrRefused) {
  const mode_t old = ::umask(022);
  const fs::path target = hm.file("kept.csv");
  const struct {
    const char* what;
    void (*make)(const fs::path& file, const fs::path& target);
    bool written;
    const char* message;
  } cases[] = {
      {"a private file stays private",
       [](const fs::path& f, const fs::path&) {
         std::ofstream(f) << "older";
         fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
       },
       true, ""},
      {"a link stays a link, its file replaced",
       [](const fs::path& f, const fs::path& t) {
         std::ofstream(t) << "older";
         fs::create_symlink(t, f);
       },
       true, ""},
      {"a link to a file still to be made",
       [](const fs::path& f, const fs::path& t) { fs::create_symlink(t, f); }, true, ""},
      {"a FIFO is refused, not waited on",
       [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, false,
       "is not a regular file"},
      {"a folder is refused", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, false,
       "is not a regular file"},
  };
  for (const auto& c : cases) {
    const fs::path file = hm.file("export.csv");
    c.make(file, target);
    struct stat before {};
    ASSERT_EQ(::lstat(file.c_str(), &before), 0) << c.what;
    EXPECT_EQ(run(1, file), c.written ? 0 : 2) << c.what;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
    struct stat after {};
    ASSERT_EQ(::lstat(file.c_str(), &after), 0) << c.what;
    // The kind and the mode of what stood there are kept.
    EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
    if (c.written) {
      EXPECT_EQ(fileText(file), kAnnasCsv) << c.what;
    } else {
      EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
    }
    for (const auto& entry : fs::directory_iterator(hm.dir()))
      EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << c.what;
    fs::remove_all(file);
    fs::remove(target);
  }
  ::umask(old);
  // Another user's link in a shared folder is not followed: it could lead
  // the export over any file of this user's.
  if (::geteuid() == 0) {
    const fs::path file = hm.file("planted.csv");
    std::ofstream(target) << "mine";
    fs::create_symlink(target, file);
    ASSERT_EQ(::lchown(file.c_str(), 65534, 65534), 0);
    EXPECT_EQ(run(1, file), 2);
    EXPECT_NE(err.str().find("planted.csv is another user's link"), std::string::npos) << err.str();
    EXPECT_EQ(fileText(target), "mine");
    EXPECT_TRUE(fs::is_symlink(file));
  }
  // A device is never replaced (as root that would be /dev/null itself).
  EXPECT_EQ(run(1, fs::path("/dev/null")), 2);
  EXPECT_NE(err.str().find("/dev/null is not a regular file"), std::string::npos) << err.str();
  // "-" is standard output, as for any tool; no file of that name is made.
  EXPECT_EQ(run(1, fs::path("-")), 0) << err.str();
  EXPECT_EQ(out.str(), kAnnasCsv);
  EXPECT_FALSE(fs::exists(fs::current_path() / "-"));
}

TEST_F(CsvExport, ExitsTwoWithAMessageAndLeavesNoHalfFile) {
  const struct {
    const char* what;
    int member;
    std::optional<fs::path> file;
    const char* message;
  } cases[] = {
      {"no member 3", 3, std::nullopt, "vorn: there is no member 3 (kov.db2 holds 2 members)\n"},
      {"no member 0", 0, std::nullopt, "vorn: there is no member 0 (kov.db2 holds 2 members)\n"},
      {"a folder that is not there", 1, fs::path("no/such/folder/a.csv"), "cannot be written"},
      {"a folder in the file's place", 1, fs::path("."), "is not a regular file"},
  };
  for (const auto& c : cases) {
    const std::optional<fs::path> file = c.file ? std::optional(hm.dir() / *c.file) : std::nullopt;
    EXPECT_EQ(run(c.member, file), 2) << c.what;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
    EXPECT_EQ(out.str(), "") << c.what;
    for (const auto& entry : fs::directory_iterator(hm.dir())) {
      EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << c.what;
    }
  }
  fs::remove(hm.file("kov.db2"));
  EXPECT_EQ(run(1, std::nullopt), 2);
  EXPECT_NE(err.str().find("kov.db2"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace kov::reports
