// The History screen's Import dialog on the headless machine: the files it
// offers, the member the readings go to, the preview, and that Esc leaves
// the history as it was while Enter imports. Its steps here read Apple
// Health exports with the real reader into a real history file.
#include "menu/import_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "imports/apple_health.h"
#include "imports/import_error.h"
#include "menu/import_files.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using headless::HeadlessMachine;
using history::Reading;

void copyFixture(const fs::path& to) {
  fs::copy_file(KOV_IMPORT_FIXTURES "/apple-export.xml", to, fs::copy_options::overwrite_existing);
}

Reading storedFrom(const imports::ImportedReading& row, const fs::path& file) {
  Reading reading;
  reading.date = row.date;
  reading.calendarDate = true;
  reading.time = row.time;
  reading.utcOffsetMinutes = row.utcOffsetMinutes;
  reading.note = row.note;
  for (std::size_t i = 0; i < history::kSignCount; ++i)
    if (row.values[i]) {
      reading.text[i] = row.values[i]->text;
      reading.unit[i] = row.values[i]->unit;
    }
  reading.sourceFormat = "apple-health";
  reading.sourceFile = file.filename().string();
  return reading;
}

// Every row of the export at `file`, or what failed.
struct Rows {
  std::vector<Reading> readings;
  std::vector<imports::RejectedRow> rejected;
};
std::variant<Rows, std::string> readExport(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::string("the file cannot be opened");
  Rows rows;
  try {
    const auto source = imports::openAppleHealth(in);
    while (auto row = source->next()) {
      if (const auto* reading = std::get_if<imports::ImportedReading>(&*row))
        rows.readings.push_back(storedFrom(*reading, file));
      else
        rows.rejected.push_back(std::get<imports::RejectedRow>(*row));
    }
  } catch (const imports::ImportError& error) {
    return std::string(error.what());
  }
  return rows;
}

// The steps over the history file of `hm`; `runs` counts the imports done.
ImportSteps exportSteps(HeadlessMachine& hm, int& runs) {
  const fs::path historyFile = hm.file(std::string(history::kHistoryFileName));
  ImportSteps steps;
  steps.preview = [](const fs::path& file,
                     const history::MemberIdentity&) -> std::variant<ImportPreview, std::string> {
    auto read = readExport(file);
    if (auto* problem = std::get_if<std::string>(&read)) return *problem;
    Rows& rows = std::get<Rows>(read);
    ImportPreview preview{"Apple Health (export.xml)", {"HeartRate - pulse", "BodyMass - weight"}, {}, {}};
    preview.mappingTitle = "Records:";
    preview.first.assign(rows.readings.begin(),
                         rows.readings.begin() + std::min<std::size_t>(5, rows.readings.size()));
    preview.counts.added = static_cast<int>(rows.readings.size());
    preview.counts.rejected = rows.rejected;
    return preview;
  };
  steps.run = [historyFile, &runs](const fs::path& file, const history::MemberIdentity& member)
      -> std::variant<imports::ImportSummary, std::string> {
    ++runs;
    auto read = readExport(file);
    if (auto* problem = std::get_if<std::string>(&read)) return *problem;
    history::HistoryStore store = history::HistoryStore::open(historyFile);
    history::ImportBatch batch = store.beginImport(member);
    imports::ImportSummary summary;
    for (const Reading& reading : std::get<Rows>(read).readings) {
      batch.add(reading);
      ++summary.added;
    }
    batch.commit();
    summary.stored = true;
    return summary;
  };
  return steps;
}

struct Dialog {
  ImportDialogEnd end;
  std::vector<fs::path> offered;
};

// Members Smith (1, chosen) and Jones (2); the dialog runs on `keys`.
Dialog runDialog(HeadlessMachine& hm, int& runs, const std::vector<std::string>& keys) {
  test::writeMembers(hm, {test::makeRecord({}), test::makeRecord({'r', "Jones", "Ben", 'm', 6, 0})});
  test::pressKeys(hm, keys);
  Dialog dialog;
  hm.run([&](Machine& m) {
    MenuState state(m);
    state.members = {test::makeRecord({}), test::makeRecord({'r', "Jones", "Ben", 'm', 6, 0})};
    state.current = 1;
    dialog.offered = importCandidates({hm.file("")});
    dialog.end = runImportDialog(state, dialog.offered, exportSteps(hm, runs));
    return 0;
  });
  return dialog;
}

std::vector<Reading> readingsOf(HeadlessMachine& hm, int member) {
  history::HistoryStore store = history::HistoryStore::open(hm.file(std::string(history::kHistoryFileName)));
  const MemberRecord record =
      member == 1 ? test::makeRecord({}) : test::makeRecord({'r', "Jones", "Ben", 'm', 6, 0});
  return store.readings(history::identityOf(member, record));
}

bool onScreen(const HeadlessMachine& hm, const std::string& text) {
  return hm.snapshot().find(text) != std::string::npos;
}

TEST(ImportDialog, OffersTheFolderFilesAndPreviewsTheChosenOne) {
  HeadlessMachine hm;
  copyFixture(hm.file("a-export.xml"));
  copyFixture(hm.file("b-export.xml"));
  int runs = 0;
  runDialog(hm, runs, {keys::Down});
  EXPECT_TRUE(onScreen(hm, "Import readings")) << hm.snapshot();
  EXPECT_TRUE(onScreen(hm, "a-export.xml"));
  EXPECT_TRUE(onScreen(hm, "Member: 1  Smith, Anna"));
  EXPECT_NE(hm.row(4).find("b-export.xml"), std::string::npos) << hm.snapshot();  // the file field took it

  HeadlessMachine preview;
  copyFixture(preview.file("export.xml"));
  runDialog(preview, runs, {keys::Enter});
  EXPECT_TRUE(onScreen(preview, "Format:  Apple Health (export.xml)")) << preview.snapshot();
  EXPECT_TRUE(onScreen(preview, "Records: HeartRate - pulse, BodyMass - weight"));
  EXPECT_TRUE(onScreen(preview, "*2020-10-30 14:18               72")) << preview.snapshot();
  EXPECT_TRUE(onScreen(preview, "6 new   0 already there   3 rejected"));
  EXPECT_TRUE(onScreen(preview, "line 19: body mass in 'st', not kg or lb"));
  EXPECT_TRUE(onScreen(preview, "[Esc-Leave all as it was]"));
  EXPECT_EQ(runs, 0);
}

TEST(ImportDialog, EscLeavesTheHistoryAsItWasAndEnterImports) {
  HeadlessMachine left;
  copyFixture(left.file("export.xml"));
  int runs = 0;
  const Dialog esc = runDialog(left, runs, {keys::Enter, keys::Esc});
  EXPECT_FALSE(esc.end.choice);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(readingsOf(left, 1).empty());

  HeadlessMachine done;
  copyFixture(done.file("export.xml"));
  // → another member: Jones.
  const Dialog enter = runDialog(done, runs, {keys::Right, keys::Enter, keys::Enter});
  ASSERT_TRUE(enter.end.summary);
  EXPECT_EQ(enter.end.choice->member, 2);
  EXPECT_EQ(importNotice(*enter.end.summary), "6 readings imported, 0 already there, 0 rows rejected");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(readingsOf(done, 2).size(), 6u);
  EXPECT_TRUE(readingsOf(done, 1).empty());
}

TEST(ImportDialog, AFileThatCannotBeReadIsSaidAndItsNameStaysToBePutRight) {
  HeadlessMachine hm;
  std::ofstream(hm.file("broken.xml")) << "<?xml version=\"1.0\"?>\n<HealthData>\n<Record>\n";
  int runs = 0;
  runDialog(hm, runs, {keys::Enter});
  EXPECT_NE(test::noticeRow(hm).find("Not imported - line 4: the XML breaks off (no element found)"),
            std::string::npos)
      << hm.snapshot();
  EXPECT_NE(hm.row(4).find("broken.xml "), std::string::npos) << hm.snapshot();
  EXPECT_EQ(runs, 0);
}

TEST(ImportDialog, ALongNameShowsItsEndAndTheFrameStaysWhole) {
  HeadlessMachine hm;
  const std::string name = std::string(90, 'x') + "-export.xml";
  copyFixture(hm.file(name));
  int runs = 0;
  runDialog(hm, runs, {});
  EXPECT_NE(hm.row(4).find("File:  ...xxxx"), std::string::npos) << hm.snapshot();
  EXPECT_NE(hm.row(4).find("xxxx-export.xml  ║"), std::string::npos);
  HeadlessMachine preview;
  copyFixture(preview.file(name));
  runDialog(preview, runs, {keys::Enter});
  const std::string top = preview.row(3);
  EXPECT_NE(top.find("╔══ Import xxxx"), std::string::npos) << preview.snapshot();
  EXPECT_NE(top.find("xx ══╗   "), std::string::npos) << top;
}

TEST(ImportFiles, OnlyTheUsersOwnCsvAndXmlFilesAreOffered) {
  const fs::path root = fs::temp_directory_path() / ("kov-import-files-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "data");
  fs::create_directories(root / "home" / "folder.csv");
  for (const char* name : {"data/b.csv", "data/A.XML", "data/notes.txt", "home/bp.csv", "home/weight.Csv"})
    std::ofstream(root / name) << "x";
  fs::create_symlink(root / "home/bp.csv", root / "data/link.csv");
  EXPECT_EQ(importCandidates({root / "data", root / "home", root / "missing"}),
            (std::vector<fs::path>{root / "data/A.XML", root / "data/b.csv", root / "home/bp.csv",
                                   root / "home/weight.Csv"}));
  fs::remove_all(root);
}

TEST(ImportFiles, ATypedNameIsInTheDataFolderAndTildeIsHome) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(typedFileName("bp.csv", "/data/fit"), fs::path("/data/fit/bp.csv"));
  EXPECT_EQ(typedFileName("in/bp.csv", "/data/fit"), fs::path("/data/fit/in/bp.csv"));
  EXPECT_EQ(typedFileName("/tmp/bp.csv", "/data/fit"), fs::path("/tmp/bp.csv"));
  EXPECT_EQ(typedFileName("~/bp.csv", "/data/fit"), fs::path(home) / "bp.csv");
}

}  // namespace
}  // namespace kov
