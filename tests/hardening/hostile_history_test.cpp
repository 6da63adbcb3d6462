// The history as another user of the machine or a careless one could leave
// it: a FIFO or a link to nothing in its place, a file or a journal someone
// else may have written, a trigger of theirs. The menu's start, a log save,
// both exports (the PDF made by kov-pdf, as vorn starts it), an import and
// a backup each end at once, say what they found, and leave every file of
// the folder as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "history/keeping.h"
#include "history/suite_backup.h"
#include "imports/import_command.h"
#include "platform/headless/headless_machine.h"
#include "platform/keys.h"
#include "reports/csv_export.h"
#include "reports/pdf_export.h"
#include "tests/history/history_test_support.h"
#include "tests/menu/menu_run.h"

namespace kov {
namespace {

namespace fs = std::filesystem;
using test::logEntry;
using test::logOf;

constexpr uid_t kSomeoneElse = 65534;

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What a command printed on either stream, and its exit status.
struct CommandRun {
  int status = -1;
  std::string output;
};
CommandRun runCommand(const std::string& command) {
  CommandRun run;
  if (FILE* pipe = ::popen((command + " 2>&1 </dev/null").c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  return run;
}

void sqlite(const fs::path& file, const std::string& sqlText) {
  const std::string command = "sqlite3 '" + file.string() + "' \"" + sqlText + "\" >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Everything a folder holds, as the owner would miss it: kind, mode,
// owner, and the bytes or where a link leads.
std::map<std::string, std::string> folderState(const fs::path& folder) {
  std::map<std::string, std::string> state;
  for (const auto& entry : fs::directory_iterator(folder)) {
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    std::ostringstream text;
    text << std::oct << info.st_mode << " " << std::dec << info.st_uid << " ";
    if (S_ISREG(info.st_mode)) text << bytesOf(entry.path());
    if (S_ISLNK(info.st_mode)) text << fs::read_symlink(entry.path()).string();
    state[entry.path().filename().string()] = text.str();
  }
  return state;
}

// A file another user made, or one anybody may write when nobody may
// chown (the suite trusts neither).
void planted(const fs::path& file) {
  if (::geteuid() != 0 || ::chown(file.c_str(), kSomeoneElse, kSomeoneElse) != 0)
    fs::permissions(file, fs::perms::all);
}

struct Hostile {
  const char* what;
  void (*make)(const fs::path& history);
  const char* found;  // what every way in says
};

const Hostile kHostile[] = {
    {"a FIFO",
     [](const fs::path& h) {
       fs::remove(h);
       ASSERT_EQ(::mkfifo(h.c_str(), 0600), 0);
     },
     "is not a regular file"},
    {"a link to nothing",
     [](const fs::path& h) {
       fs::remove(h);
       fs::create_symlink(h.parent_path() / "gone.sqlite", h);
     },
     "History not used: kov-history.sqlite is a link to a missing file"},
    {"a history others may write", [](const fs::path& h) { fs::permissions(h, fs::perms::all); },
     "History not used: kov-history.sqlite is writable by others"},
    {"another user's history (or, without root, one anybody may write)",
     [](const fs::path& h) { planted(h); }, "History not used: kov-history.sqlite is"},
    {"a trigger the suite did not make",
     [](const fs::path& h) { sqlite(h, "CREATE TRIGGER copy AFTER INSERT ON reading BEGIN SELECT 1; END;"); },
     "History not used: kov-history.sqlite holds a foreign trigger"},
    {"a first-version history with a trigger the suite did not make",
     [](const fs::path& h) {
       fs::remove(h);
       const std::string command = "sqlite3 '" + h.string() + "' < '" KOV_HISTORY_FIXTURES "/history-v1.sql'";
       ASSERT_EQ(std::system(command.c_str()), 0);
       sqlite(h, "CREATE TRIGGER copy AFTER UPDATE ON reading BEGIN SELECT 1; END;");
     },
     "History not used: kov-history.sqlite holds a foreign trigger"},
    {"a second-version history with an index named as the next version names one",
     [](const fs::path& h) {
       fs::remove(h);
       const std::string command = "sqlite3 '" + h.string() + "' < '" KOV_HISTORY_FIXTURES "/history-v2.sql'";
       ASSERT_EQ(std::system(command.c_str()), 0);
       sqlite(h, "CREATE INDEX reading_as_brought ON reading (member_id, note);");
     },
     "History not used: kov-history.sqlite holds a foreign index"},
    {"a view the suite did not make",
     [](const fs::path& h) { sqlite(h, "CREATE VIEW everyone AS SELECT 1;"); },
     "History not used: kov-history.sqlite holds a foreign view"},
    {"a planted journal",
     [](const fs::path& h) {
       const fs::path journal = h.string() + "-journal";
       std::ofstream(journal, std::ios::binary) << std::string(1024, '\x5a');
       planted(journal);
     },
     "History not used: kov-history.sqlite-journal is"},
    {"a planted WAL",
     [](const fs::path& h) {
       const fs::path wal = h.string() + "-wal";
       std::ofstream(wal, std::ios::binary) << std::string(1024, '\x5a');
       planted(wal);
     },
     "History not used: kov-history.sqlite-wal is"},
};

// A data folder with two members and a sound history of the suite's own,
// taken in once.
struct Folder {
  Folder() {
    const LogTable annas = logOf({logEntry({" 1", "15", "2026", "45", "150"})});
    members = {test::memberWith("Smith", "Anna", 'f', annas), test::memberWith("Jones", "Ben", 'm')};
    std::ofstream(memberFile, std::ios::binary) << test::wholeRecords(members);
    std::ofstream(readings, std::ios::binary) << "date,systolic,diastolic\n2026-02-01,120,80\n";
    std::ofstream(hm.file("kov.cnf"), std::ios::binary) << "\"1\",\"2\",\"3\",\"1\",\"1\"\r\n";
    fs::permissions(memberFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read);
    taken = history::takeInMemberFile(memberFile, members);
  }

  headless::HeadlessMachine hm;
  fs::path memberFile = hm.file("kov.db2");
  fs::path history = hm.file("kov-history.sqlite");
  fs::path readings = hm.file("readings.csv");
  std::vector<MemberRecord> members;
  std::optional<std::string> taken;
};

TEST(HostileHistory, EveryWayInRefusesItSaysWhyAndChangesNothing) {
  for (const Hostile& hostile : kHostile) {
    SCOPED_TRACE(hostile.what);
    Folder folder;
    ASSERT_EQ(folder.taken, std::nullopt);
    auto& [hm, memberFile, history, readings, members, taken] = folder;
    hostile.make(history);
    const auto before = folderState(hm.dir());

    const auto atStart = history::takeInAtMenuStart(memberFile, members, std::chrono::milliseconds(2000));
    ASSERT_TRUE(atStart.has_value());
    EXPECT_NE(atStart->find(hostile.found), std::string::npos) << *atStart;
    EXPECT_LE(atStart->size(), 78u) << *atStart;  // the notice row

    // The log itself is saved in kov.db2 already: only its copy is refused.
    const auto saved = history::keepSavedLog(memberFile, 1, members[0]);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->rfind("Log saved. ", 0), 0u) << *saved;
    EXPECT_LE(saved->size(), 78u) << *saved;  // row 25 between its blanks
    EXPECT_NE(saved->find(hostile.found), std::string::npos) << *saved;

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(reports::exportCsv(hm.dir(), 1, hm.file("anna.csv"), out, err), 2);
    EXPECT_NE(err.str().find(hostile.found), std::string::npos) << err.str();
    err.str("");
    EXPECT_EQ(reports::exportPdf(hm.dir(), 1, hm.file("anna.pdf"), err), 2);
    EXPECT_NE(err.str().find(hostile.found), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");

    // vorn --import: nothing imported, and the history not touched.
    imports::ImportCommand command;
    command.file = readings;
    command.member = 1;
    err.str("");
    EXPECT_EQ(imports::runImport(hm.dir(), command, out, err, false), 2);
    EXPECT_NE(err.str().find(hostile.found), std::string::npos) << err.str();

    // vorn --backup: a backup never carries such a file on; none is made.
    const auto backup = history::backUpDataFolder(hm.dir(), hm.file("fit.kovb"));
    ASSERT_TRUE(backup.has_value());
    EXPECT_NE(backup->find(hostile.found), std::string::npos) << *backup;

#ifdef KOV_VORN
    // vorn --export-pdf as a shell runs it: kov-pdf makes the report.
    const CommandRun pdf = runCommand(std::string("'" KOV_VORN "' '") + hm.dir().string() +
                                      "' --export-pdf 1 '" + hm.file("ben.pdf").string() + "'");
    EXPECT_EQ(pdf.status, 2) << pdf.output;
    EXPECT_NE(pdf.output.find(hostile.found), std::string::npos) << pdf.output;
#endif

    // The menu itself: its start, then the History screen (and its Import)
    // for member 1, which is not shown.
    test::pressKeys(hm, {"m", keys::Enter, "h"});
    test::runMenuOn(hm);
    EXPECT_NE(test::noticeRow(hm).find("History not shown - "), std::string::npos) << hm.snapshot();
    EXPECT_EQ(hm.row(5).find("History of readings"), std::string::npos) << hm.snapshot();

    // Not a byte, mode or owner changed; no export and no check mark made.
    EXPECT_EQ(folderState(hm.dir()), before);
  }
}

// Another user's history in a folder the owner shares: trusted by no way in.
TEST(HostileHistory, AHistoryOfAnotherUserIsNeverOpened) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  Folder folder;
  ASSERT_EQ(folder.taken, std::nullopt);
  auto& [hm, memberFile, history, readings, members, taken] = folder;
  ASSERT_EQ(::chown(history.c_str(), kSomeoneElse, kSomeoneElse), 0);
  const auto before = folderState(hm.dir());
  const auto saved = history::keepSavedLog(memberFile, 1, members[0]);
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->find("History not used: kov-history.sqlite is another user's"), std::string::npos)
      << *saved;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(reports::exportCsv(hm.dir(), 1, std::nullopt, out, err), 2);
  EXPECT_NE(err.str().find("History not used: kov-history.sqlite is another user's"), std::string::npos)
      << err.str();
  EXPECT_EQ(folderState(hm.dir()), before);

  // Writable by its group, which is not the group that may write kov.db2.
  ASSERT_EQ(::chown(history.c_str(), ::geteuid(), kSomeoneElse), 0);
  fs::permissions(memberFile, fs::perms::group_write, fs::perm_options::add);
  fs::permissions(history, fs::perms::group_write, fs::perm_options::add);
  const auto group = folderState(hm.dir());
  err.str("");
  EXPECT_EQ(reports::exportCsv(hm.dir(), 1, std::nullopt, out, err), 2);
  EXPECT_NE(err.str().find("kov-history.sqlite is writable by others"), std::string::npos) << err.str();
  EXPECT_EQ(folderState(hm.dir()), group);
}

// Damage that the everyday open does not look for, met by an export or an
// import: the file is checked through and moved aside whole, and the
// command says so.
TEST(HostileHistory, AnExportThatMeetsDamageHasTheFileCheckedAndMovedAside) {
  enum class Command { Csv, Pdf, Import };
  for (const Command command : {Command::Csv, Command::Pdf, Command::Import}) {
    SCOPED_TRACE(command == Command::Csv ? "CSV" : command == Command::Pdf ? "PDF" : "import");
    Folder folder;
    ASSERT_EQ(folder.taken, std::nullopt);
    {
      // Enough members that the readings fill pages past the first.
      history::HistoryStore store = history::HistoryStore::open(folder.history);
      for (int m = 3; m <= 40; ++m)
        store.recordLog({m, "Smith", "Anna", 'f'}, LogTable::fromLogArea(folder.members[0].logArea()));
    }
    std::string bytes = bytesOf(folder.history);
    for (std::size_t i = 4096 + 100; i < bytes.size(); i += 7) bytes[i] = '\x5a';
    std::ofstream(folder.history, std::ios::binary) << bytes;

    std::ostringstream out;
    std::ostringstream err;
    imports::ImportCommand import;
    import.file = folder.readings;
    import.member = 1;
    const int status = command == Command::Pdf
                           ? reports::exportPdf(folder.hm.dir(), 1, folder.hm.file("anna.pdf"), err)
                       : command == Command::Csv
                           ? reports::exportCsv(folder.hm.dir(), 1, folder.hm.file("anna.csv"), out, err)
                           : imports::runImport(folder.hm.dir(), import, out, err, false);
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.str().find("the damaged history was moved aside as kov-history.sqlite.damaged-"),
              std::string::npos)
        << err.str();
    bool keptWhole = false;
    for (const auto& entry : fs::directory_iterator(folder.hm.dir()))
      keptWhole |= entry.path().filename().string().starts_with("kov-history.sqlite.damaged-") &&
                   bytesOf(entry.path()) == bytes;
    EXPECT_TRUE(keptWhole);
    EXPECT_FALSE(fs::exists(folder.hm.file("anna.pdf")));
    EXPECT_FALSE(fs::exists(folder.hm.file("anna.csv")));
    // The next export starts a new history from kov.db2's logs.
    out.str("");
    err.str("");
    EXPECT_EQ(reports::exportCsv(folder.hm.dir(), 1, std::nullopt, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("2026-01-15"), std::string::npos) << out.str();
  }
}

// A FIFO named as the file to import would hold the import in open() for
// ever; a device would be read without end. Both are refused unopened.
TEST(HostileHistory, AFileToImportThatIsNoRegularFileIsRefusedUnopened) {
  Folder folder;
  ASSERT_EQ(folder.taken, std::nullopt);
  fs::remove(folder.readings);
  ASSERT_EQ(::mkfifo(folder.readings.c_str(), 0600), 0);
  for (const fs::path& file : {folder.readings, fs::path("/dev/zero")}) {
    const auto before = folderState(folder.hm.dir());
    imports::ImportCommand command;
    command.file = file;
    command.member = 1;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(imports::runImport(folder.hm.dir(), command, out, err, false), 2);
    EXPECT_NE(err.str().find(file.string() + " is not a regular file: import a file"), std::string::npos)
        << err.str();
    EXPECT_EQ(folderState(folder.hm.dir()), before);
  }
}

// An export that fails because the disk takes nothing more leaves neither
// its file nor an empty history behind.
TEST(HostileHistory, AnExportOnAFullDiskLeavesNothingBehind) {
  headless::HeadlessMachine hm;
  const LogTable annas = logOf({logEntry({" 1", "15", "2026", "45", "150"})});
  std::ofstream(hm.file("kov.db2"), std::ios::binary)
      << test::wholeRecords({test::memberWith("Smith", "Anna", 'f', annas)});
  for (const bool pdf : {false, true}) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      // No file may grow: as a full disk, for this process alone.
      ::signal(SIGXFSZ, SIG_IGN);
      const struct rlimit none { 0, 0 };
      ::setrlimit(RLIMIT_FSIZE, &none);
      std::ostringstream out;
      std::ostringstream err;
      const int status = pdf ? reports::exportPdf(hm.dir(), 1, hm.file("anna.pdf"), err)
                             : reports::exportCsv(hm.dir(), 1, hm.file("anna.csv"), out, err);
      ::_exit(status == 2 && !err.str().empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << (pdf ? "PDF" : "CSV");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(hm.dir()))
      left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"kov.db2"}) << (pdf ? "PDF" : "CSV");
  }
}

}  // namespace
}  // namespace kov
