// A reading corrected on the History screen, exported: the CSV and the
// PDF (read back with pdftotext) carry the correction and its note, though
// each export takes the unchanged log in kov.db2 in again first.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "history/history_store.h"
#include "reports/csv_export.h"
#include "reports/pdf_export.h"
#include "tests/history/history_test_support.h"
#include "tests/reports/pdf_reading.h"

namespace kov::reports {
namespace {

using test::logEntry;
using test::logOf;

TEST(EditedReadingExport, TheCorrectionAndItsNoteGoIntoTheCsvAndThePdf) {
  headless::HeadlessMachine hm;
  const LogTable log = logOf({logEntry({" 1", "15", "2026", "45", "150", " 72", "128", " 84"}),
                              logEntry({" 2", "30", "2026", "45", "149"})});
  const MemberRecord anna = test::memberWith("Smith", "Anna", 'f', log);
  std::ofstream(hm.file("kov.db2"), std::ios::binary) << test::wholeRecords({anna});
  {
    history::HistoryStore store =
        history::HistoryStore::open(hm.file(std::string(history::kHistoryFileName)));
    const history::MemberIdentity member = history::identityOf(1, anna);
    store.recordLog(member, log);
    std::vector<history::Reading> readings = store.readings(member);
    ASSERT_EQ(readings.size(), 2u);
    history::Reading first = readings[0];
    first.text[static_cast<std::size_t>(history::Sign::Systolic)] = "118";
    first.note = "Größe \"nach\" dem Lauf, 3 €";
    ASSERT_TRUE(store.updateReading(member, first.id, first));
    history::Reading undated = readings[1];  // 2/30/2026, meant as 2026-02-28
    undated.date = "2026-02-28";
    ASSERT_TRUE(store.updateReading(member, undated.id, undated));
  }
  std::ostringstream out, err;
  ASSERT_EQ(exportCsv(hm.dir(), 1, std::nullopt, out, err), 0) << err.str();
  EXPECT_EQ(out.str(),
            "date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride,time,note\r\n"
            "2026-01-15,45,150,72,118,84,,,,\"Größe \"\"nach\"\" dem Lauf, 3 €\"\r\n"
            "2026-02-28,45,149,,,,,,,\r\n");
  ASSERT_EQ(exportPdf(hm.dir(), 1, hm.file("anna.pdf"), err), 0) << err.str();
  std::string text;
  for (const auto& page : test::pdfPages(hm.file("anna.pdf"))) text += page;
  EXPECT_NE(text.find("Größe \"nach\" dem Lauf, 3 €"), std::string::npos) << text;
  EXPECT_NE(text.find("2026-02-28"), std::string::npos) << text;
  EXPECT_EQ(text.find("2/30/2026"), std::string::npos) << text;
  EXPECT_EQ(text.find("128"), std::string::npos) << "the log's systolic came back\n" << text;
}

}  // namespace
}  // namespace kov::reports
