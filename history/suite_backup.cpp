#include "history/suite_backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/files.h"
#include "core/member.h"
#include "history/history_check.h"
#include "history/history_store.h"
#include "history/sqlite_handle.h"
#include "history/sqlite_library.h"
#include "history/unit_settings.h"
#include "platform/errors.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// "KOVB" in the header's application id tells a backup from any other
// SQLite file; the version from a later suite's backup.
constexpr int kBackupApplicationId = 0x4b4f5642;
constexpr int kBackupVersion = 1;

enum class Kind { MemberRecords, Settings, History };
struct BackedUpFile {
  std::string_view name;
  Kind kind;
};
// What a backup holds; another settings file of the suite is one more row.
constexpr BackedUpFile kBackedUpFiles[] = {
    {"kov.db2", Kind::MemberRecords},
    {"kov.cnf", Kind::Settings},
    {kSuiteSettingsFile, Kind::Settings},
    {kHistoryFileName, Kind::History},
};

// One file of a backup: its name in the data folder and its bytes.
struct HeldFile {
  std::string name;
  std::string bytes;
};

// A step that cannot go on, in the words the user gets.
class Refused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An SQLite database that lives in memory.
class MemoryDatabase {
 public:
  MemoryDatabase() {
    if (const std::string& missing = sql::libraryFailure(); !missing.empty()) throw Refused(missing);
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
      sqlite3_close(db_);
      throw Refused("there is not enough memory");
    }
  }
  ~MemoryDatabase() { sqlite3_close_v2(db_); }
  MemoryDatabase(const MemoryDatabase&) = delete;
  MemoryDatabase& operator=(const MemoryDatabase&) = delete;
  sqlite3* get() const { return db_; }

  // Takes `bytes` as the database, read only.
  bool load(std::string_view bytes) {
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (copy == nullptr) throw Refused("there is not enough memory");
    std::memcpy(copy, bytes.data(), bytes.size());
    return sqlite3_deserialize(db_, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                               static_cast<sqlite3_int64>(bytes.size()),
                               SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK;
  }
  // The database as the bytes of its file.
  std::string bytes() const {
    sqlite3_int64 size = 0;
    unsigned char* data = sqlite3_serialize(db_, "main", &size, 0);
    if (data == nullptr) throw Refused("there is not enough memory");
    std::string bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
    sqlite3_free(data);
    return bytes;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A prepared statement of a MemoryDatabase.
class Query {
 public:
  Query(const MemoryDatabase& db, const char* text) {
    if (sqlite3_prepare_v2(db.get(), text, -1, &stmt_, nullptr) != SQLITE_OK) {
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
    }
  }
  ~Query() { sqlite3_finalize(stmt_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  bool prepared() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  std::string column(int index) const {
    const void* data = sqlite3_column_blob(stmt_, index);
    const int size = sqlite3_column_bytes(stmt_, index);
    return data == nullptr ? std::string()
                           : std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

mode_t newFileMode() {
  // The umask can only be read by setting it; it is put back at once.
  const mode_t mask = ::umask(077);
  ::umask(mask);
  return 0666 & ~mask;
}

bool isThere(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// kov.db2's whole records, each as it is before or after any save going on
// (the save's copy beside the file covers a record read half written). Two
// reads alike show that no save ended between the record and its copy.
std::string steadyMemberRecords(const fs::path& path) {
  const MemberFile file(path, "kov.db2");
  std::string before = file.readAll();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string now = file.readAll();
    if (now == before) return now;
    before = std::move(now);
    std::this_thread::sleep_for(10ms);
  }
  throw Refused("kov.db2 kept changing while it was read; back up again when the saves are done");
}

// The history as one consistent state, through SQLite's online backup;
// a write of another copy of the suite is waited for. Only a history the
// suite trusts is copied: a backup never carries a planted one on.
std::string historySnapshot(const fs::path& path) {
  try {
    // Read-write, so that a journal this user's killed writer left is played back.
    const std::unique_ptr<sql::Connection> source = openToCopy(path);
    MemoryDatabase copy;
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", source->handle(), "main");
    if (backup == nullptr)
      throw Refused("the history cannot be read: " + sql::reasonOf(sqlite3_errcode(copy.get())));
    int code = SQLITE_OK;
    for (int attempt = 0; attempt < 50; ++attempt) {
      code = sqlite3_backup_step(backup, -1);
      if (code != SQLITE_BUSY && code != SQLITE_LOCKED) break;
      std::this_thread::sleep_for(100ms);
    }
    sqlite3_backup_finish(backup);
    if (code != SQLITE_DONE) throw Refused("the history cannot be read: " + sql::reasonOf(code));
    return copy.bytes();
  } catch (const sql::Failure& failure) {
    throw Refused(std::string("the history cannot be read: ") + failure.what());
  } catch (const HistoryError& error) {
    throw Refused(error.what());
  }
}

std::vector<HeldFile> collectFolder(const fs::path& folder) {
  std::vector<HeldFile> held;
  for (const BackedUpFile& wanted : kBackedUpFiles) {
    const fs::path path = folder / wanted.name;
    if (wanted.kind != Kind::MemberRecords && !isThere(path)) continue;
    const std::string name(wanted.name);
    switch (wanted.kind) {
      case Kind::MemberRecords:
        held.push_back({name, steadyMemberRecords(path)});
        break;
      case Kind::Settings:
        held.push_back({name, readWholeFile(path, name)});
        break;
      case Kind::History:
        held.push_back({name, historySnapshot(path)});
        break;
    }
  }
  return held;
}

std::string backupBytes(const std::vector<HeldFile>& held) {
  MemoryDatabase db;
  const std::string schema =
      "PRAGMA application_id = " + std::to_string(kBackupApplicationId) +
      "; PRAGMA user_version = " + std::to_string(kBackupVersion) +
      "; CREATE TABLE suite_file (name TEXT PRIMARY KEY NOT NULL, bytes BLOB NOT NULL);";
  if (sqlite3_exec(db.get(), schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw Refused("there is not enough memory");
  Query add(db, "INSERT INTO suite_file (name, bytes) VALUES (?1, ?2)");
  for (const HeldFile& file : held) {
    sqlite3_bind_text(add.get(), 1, file.name.data(), static_cast<int>(file.name.size()), SQLITE_STATIC);
    sqlite3_bind_blob64(add.get(), 2, file.bytes.data(), file.bytes.size(), SQLITE_STATIC);
    if (sqlite3_step(add.get()) != SQLITE_DONE) throw Refused("there is not enough memory");
    sqlite3_reset(add.get());
  }
  return db.bytes();
}

bool knownName(std::string_view name) {
  for (const BackedUpFile& known : kBackedUpFiles)
    if (known.name == name) return true;
  return false;
}

std::vector<HeldFile> readBackup(const fs::path& file) {
  const std::string shown = file.string();
  const std::string bytes = readWholeFile(file, shown);
  const std::string noBackup = shown + " is no backup of the fitness suite";
  MemoryDatabase db;
  if (!db.load(bytes)) throw Refused(noBackup);
  Query id(db, "PRAGMA application_id");
  if (!id.prepared() || sqlite3_step(id.get()) != SQLITE_ROW ||
      sqlite3_column_int(id.get(), 0) != kBackupApplicationId)
    throw Refused(noBackup);
  Query version(db, "PRAGMA user_version");
  if (!version.prepared() || sqlite3_step(version.get()) != SQLITE_ROW) throw Refused(noBackup);
  if (sqlite3_column_int(version.get(), 0) > kBackupVersion)
    throw Refused(shown + " was made by a later version of the suite");
  Query rows(db, "SELECT name, bytes FROM suite_file");
  if (!rows.prepared()) throw Refused(noBackup);
  std::vector<HeldFile> held;
  bool members = false;
  int code = SQLITE_ROW;
  while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
    HeldFile one{rows.column(0), rows.column(1)};
    // Only the suite's own names: a name such as "../x" never leaves the folder.
    if (!knownName(one.name)) throw Refused(noBackup);
    members = members || one.name == "kov.db2";
    // What another user put in a history would become this user's.
    if (one.name == kHistoryFileName) {
      if (const auto problem = historyBytesProblem(one.bytes))
        throw Refused(shown + ": its history " + *problem + "; nothing was restored");
    }
    held.push_back(std::move(one));
  }
  if (code != SQLITE_DONE) throw Refused(shown + " is damaged");
  if (!members) throw Refused(shown + " holds no kov.db2");
  return held;
}

// Missing parents of the data folder, for their owner alone.
void makeParents(const fs::path& folder) {
  if (folder.empty() || isThere(folder)) return;
  makeParents(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw Refused("the folder " + folder.string() + " cannot be made: " + std::strerror(errno));
}

// A new folder beside the one to restore, removed with its files unless it
// took that one's place.
class StagingFolder {
 public:
  explicit StagingFolder(const fs::path& target) {
    std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".restore-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw Refused("the folder " + target.parent_path().string() +
                    " cannot take the data: " + std::strerror(errno));
    path_ = pattern;
  }
  ~StagingFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  const fs::path& path() const { return path_; }
  void keep() { path_.clear(); }

 private:
  fs::path path_;
};

void syncFolderOf(const fs::path& path) {
  const FileHandle folder(::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.isOpen()) ::fsync(folder.get());
}

std::string holdsData(const fs::path& target) {
  return target.string() + " holds files already: restore into an empty or new folder";
}

// Refuses a folder that holds anything; the rename below is the guard that
// counts, this the early word for it.
void checkTarget(const fs::path& target) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(target, ec);
  if (!fs::exists(status)) return;
  if (fs::is_symlink(status)) throw Refused(target.string() + " is a link: name the folder itself");
  if (!fs::is_directory(status)) throw Refused(target.string() + " is no folder");
  if (fs::directory_iterator(target, ec) != fs::directory_iterator() || ec) throw Refused(holdsData(target));
}

void putInPlace(const std::vector<HeldFile>& held, const fs::path& target) {
  makeParents(target.parent_path());
  StagingFolder staging(target);
  const mode_t mode = newFileMode();
  for (const HeldFile& file : held) createFileWhole(staging.path() / file.name, file.bytes, file.name, mode);
  // A folder takes the place of a missing or empty one only.
  if (::rename(staging.path().c_str(), target.c_str()) != 0) {
    if (errno == ENOTEMPTY || errno == EEXIST) throw Refused(holdsData(target));
    throw Refused(target.string() + " cannot take the data: " + std::strerror(errno));
  }
  staging.keep();
  syncFolderOf(target);
}

fs::path folderPath(const fs::path& folder) {
  fs::path path = fs::absolute(folder).lexically_normal();
  return path.has_filename() ? path : path.parent_path();
}

}  // namespace

std::optional<std::string> backUpDataFolder(const fs::path& folder, const fs::path& file) {
  try {
    const std::string bytes = backupBytes(collectFolder(folder));
    if (!createFileWhole(file, bytes, file.string(), newFileMode()))
      return file.string() + " is there already: name a new file for the backup";
    return std::nullopt;
  } catch (const Refused& refused) {
    return refused.what();
  } catch (const SuiteError& failure) {
    return failure.fullText();
  }
}

std::optional<std::string> restoreDataFolder(const fs::path& file, const fs::path& folder) {
  try {
    const fs::path target = folderPath(folder);
    checkTarget(target);
    putInPlace(readBackup(file), target);
    return std::nullopt;
  } catch (const Refused& refused) {
    return refused.what();
  } catch (const SuiteError& failure) {
    return failure.fullText();
  } catch (const fs::filesystem_error& failure) {
    return folder.string() + ": " + failure.code().message();
  }
}

}  // namespace kov::history
