// `vorn --export-pdf N FILE`: the report of a member of kov.db2, or exit
// status 2 and the reason.
#include "reports/pdf_export.h"

#include <gtest/gtest.h>

#include <sstream>

#include "history/period.h"
#include "tests/reports/pdf_reading.h"
#include "tests/support/suite_files.h"

namespace kov::reports {
namespace {

using headless::HeadlessMachine;

// Anna's log holds three dated entries and one whose date is no day.
MemberRecord annaWithLog() {
  // The number of this member is not in the record but follows from its place in the list given to
  // writeMembers.
  MemberRecord anna = test::makeRecord({'r', "Smith", "Anna", 'f', 5, 6});
  std::string area(MemberRecord::kLogAreaSize, ' ');
  // An entry is 29 characters: the date as MMDDYYYY, then seven fields of three characters, padded
  // with blanks on the left. The first one reads 1989-03-07, age 45, weight 175, pulse 72,
  // pressure 118 over 76, cholesterol 210 and triglyceride 140. The third has month 13 and day 45,
  // so it is no calendar date.
  const char* entries[] = {"03071989 45175 72118 76210140", "09151989 45181 68135 85232160",
                           "13451990 46179 70125 78220150", "02011990 46170 66185 95199120"};
  // Entries lie back to back, the fourth at 87. Each replaces exactly as many blanks as it is
  // long, so the area keeps the size kLogAreaSize.
  for (std::size_t k = 0; k < 4; ++k) area.replace(k * 29, 29, entries[k]);
  anna.setLogArea(area);
  return anna;
}

TEST(PdfExport, WritesTheMembersReportWithEveryEntryOfTheLog) {
  HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({'w', "Other", "Bob", 'm', 6, 0}), annaWithLog()});
  std::ostringstream err;
  ASSERT_EQ(exportPdf(hm.dir(), 2, hm.file("anna.pdf"), err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  std::string text;
  for (const auto& page : test::pdfPages(hm.file("anna.pdf"))) text += page;
  for (const char* part :
       {"Anna Smith", "Female", "1989-03-07", "1989-09-15", "13/45/1990 *", "1990-02-01",
        "Period: All readings", "4 readings, the first on 1989-03-07, the last on 1990-02-01"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(text.find("Bob"), std::string::npos);
}

// The report is of the history, not only of the log as it is now: a log
// cleared and filled again keeps its old readings in the report.
TEST(PdfExport, ReportsEveryReadingTheHistoryKeeps) {
  HeadlessMachine hm;
  test::writeMembers(hm, {annaWithLog()});
  std::ostringstream err;
  ASSERT_EQ(exportPdf(hm.dir(), 1, hm.file("first.pdf"), err), 0) << err.str();
  MemberRecord later = annaWithLog();
  std::string area(MemberRecord::kLogAreaSize, ' ');
  area.replace(0, 29, "01022024 80160 60120 80190130");
  later.setLogArea(area);
  test::writeMembers(hm, {later});
  ASSERT_EQ(exportPdf(hm.dir(), 1, hm.file("later.pdf"), err), 0) << err.str();
  std::string text;
  for (const auto& page : test::pdfPages(hm.file("later.pdf"))) text += page;
  for (const char* date : {"1989-03-07", "1989-09-15", "1990-02-01", "2024-01-02"}) {
    EXPECT_NE(text.find(date), std::string::npos) << date;
  }
  EXPECT_NE(text.find("5 readings, the first on 1989-03-07, the last on 2024-01-02"), std::string::npos)
      << text;
}

// A period's report holds its readings alone, names it on every page, and
// sets the whole history's averages beside its own.
TEST(PdfExport, AReportOfAPeriodHoldsItsReadingsAndNamesItOnEveryPage) {
  HeadlessMachine hm;
  test::writeMembers(hm, {annaWithLog()});
  std::ostringstream err;
  using std::chrono::year;
  const auto period = *history::Period::between(year{1989} / 1 / 1, year{1989} / 12 / 31);
  ASSERT_EQ(exportPdf(hm.dir(), 1, hm.file("1989.pdf"), err, period), 0) << err.str();
  const auto pages = test::pdfPages(hm.file("1989.pdf"));
  ASSERT_FALSE(pages.empty());
  std::string text;
  for (const auto& page : pages) {
    EXPECT_NE(page.find("1989-01-01 to 1989-12-31"), std::string::npos) << page;
    text += page;
  }
  for (const char* part :
       {"1989-03-07", "1989-09-15", "2 readings, the first on 1989-03-07", "Whole history"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // The reading of 1990 and the one without a calendar date are not in it.
  for (const char* part : {"1990-02-01", "13/45/1990"}) EXPECT_EQ(text.find(part), std::string::npos) << part;
}

TEST(PdfExport, RefusesWithStatus2AndLeavesNoFile) {
  HeadlessMachine hm;
  test::writeMembers(hm, {annaWithLog()});
  std::filesystem::create_directory(hm.file("a-folder"));
  const struct {
    const char* what;
    int member;
    std::filesystem::path file;
    const char* says;
  } cases[] = {
      {"no such member", 2, hm.file("r.pdf"), "there is no member 2"},
      {"member 0", 0, hm.file("r.pdf"), "there is no member 0"},
      {"a folder that is not there", 1, hm.file("missing/r.pdf"), "missing/r.pdf cannot be written"},
      {"a folder in the way", 1, hm.file("a-folder"), "a-folder is not a regular file"},
  };
  // Each case has its own err, so a message left by an earlier case cannot satisfy the search.
  for (const auto& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(exportPdf(hm.dir(), c.member, c.file, err), 2) << c.what;
    EXPECT_NE(err.str().find(c.says), std::string::npos) << c.what << ": " << err.str();
    EXPECT_FALSE(std::filesystem::exists(hm.file("r.pdf"))) << c.what;
  }
  EXPECT_TRUE(std::filesystem::is_directory(hm.file("a-folder")));

  std::ostringstream err;
  // This test never creates the folder "empty"; the refusal is worded as for a folder without
  // kov.db2.
  EXPECT_EQ(exportPdf(hm.dir() / "empty", 1, hm.file("r.pdf"), err), 2);
  EXPECT_NE(err.str().find("there are no members: " + (hm.dir() / "empty").string() + " holds no kov.db2"),
            std::string::npos)
      << err.str();
}

TEST(PdfExport, KovPaperChoosesThePaperAndAnUnknownOneIsRefused) {
  HeadlessMachine hm;
  test::writeMembers(hm, {annaWithLog()});
  std::ostringstream err;
  ::setenv("KOV_PAPER", "Letter", 1);
  // The capital L shows that case does not matter. The variable is read at each export, so the
  // change to a5 below takes effect within the same process.
  EXPECT_EQ(exportPdf(hm.dir(), 1, hm.file("r.pdf"), err), 0) << err.str();
  EXPECT_NE(test::pdfInfo(hm.file("r.pdf")).find("612 x 792 pts (letter)"), std::string::npos);
  ::setenv("KOV_PAPER", "a5", 1);
  // An unknown paper is refused and not replaced by a default. The checks from here on are
  // EXPECTs, so a failed one still reaches the unsetenv that protects later tests.
  EXPECT_EQ(exportPdf(hm.dir(), 1, hm.file("r5.pdf"), err), 2);
  EXPECT_NE(err.str().find("KOV_PAPER is \"a5\": it can be a4 or letter"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(hm.file("r5.pdf")));
  ::unsetenv("KOV_PAPER");
}

}  // namespace
}  // namespace kov::reports
