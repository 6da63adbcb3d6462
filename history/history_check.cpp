#include "history/history_check.h"

#include <algorithm>
#include <cstring>

#include "core/local_time.h"
#include "history/history_file.h"
#include "history/history_schema.h"
#include "history/history_store.h"
#include "history/own_mark.h"
#include "history/sqlite_library.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;

// Hidden, as the record copy is: nobody needs to look at it.
constexpr const char* kCheckMark = ".kov-history.checked";

std::string today() {
  return localTimeText("%Y-%m-%d");
}

}  // namespace

std::optional<std::string> foreignObject(sql::Connection& db, std::span<const SchemaObject> ours) {
  sql::Statement all(db, "SELECT type, name, tbl_name FROM sqlite_master");
  while (all.step()) {
    const std::string type = all.text(0), name = all.text(1), table = all.text(2);
    // ANALYZE, run in a look with sqlite3, adds its statistics: harmless.
    if (name.starts_with("sqlite_stat")) continue;
    if (std::find(ours.begin(), ours.end(), SchemaObject{type, name, table}) == ours.end())
      return "holds a foreign " + type + " - move it away";
  }
  return std::nullopt;
}

std::optional<std::string> foreignObject(sql::Connection& db) {
  return foreignObject(db, schema::objectsAsOf(db.number("PRAGMA user_version")));
}

bool passesCheck(sql::Connection& db, Check check) {
  switch (check) {
    case Check::Cheap:
      return true;
    case Check::Quick:
      return db.text("PRAGMA quick_check") == "ok";
    case Check::Full:
      return db.text("PRAGMA integrity_check") == "ok";
  }
  return false;
}

Check dailyCheck(const fs::path& memberFile) {
  return readOwnMark(memberFile.parent_path() / kCheckMark) == today() ? Check::Cheap : Check::Quick;
}

void noteCheckedToday(const fs::path& memberFile) {
  writeOwnMark(memberFile.parent_path() / kCheckMark, today());
}

std::unique_ptr<sql::Connection> openToCopy(const fs::path& file) {
  const PreparedFile prepared = prepareHistoryFile(file, false);
  const std::string name = file.filename().string();
  const std::string damaged =
      "The history cannot be read: " + name + " is damaged - start the menu to set it aside";
  if (prepared.notADatabase) throw HistoryError(damaged);
  try {
    auto db = std::make_unique<sql::Connection>(prepared.path);
    // As on every open: what a journal restored is checked in full.
    switch (schema::inspect(*db, prepared.hotJournal ? Check::Full : Check::Cheap)) {
      case schema::FileState::Damaged:
        throw HistoryError(damaged);
      case schema::FileState::Newer:
        throw HistoryError("The history cannot be read: it was made by a newer version of the suite");
      case schema::FileState::Fresh:
      case schema::FileState::Sound:
        break;
    }
    if (const auto foreign = foreignObject(*db))
      throw HistoryError(std::string(kRefusalLead) + name + " " + *foreign);
    return db;
  } catch (const sql::Failure& failure) {
    throw HistoryError(std::string("The history cannot be read: ") + failure.what(),
                       sql::meansDamaged(failure.code()));
  }
}

std::optional<std::string> historyBytesProblem(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;  // a history not yet started
  if (const std::string& missing = sql::libraryFailure(); !missing.empty())
    return "cannot be looked at: " + missing;
  try {
    sql::Connection db(":memory:");
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (copy == nullptr) return "cannot be looked at: the memory is full";
    std::memcpy(copy, bytes.data(), bytes.size());
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    if (sqlite3_deserialize(db.handle(), "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
      return "is damaged";
    switch (schema::inspect(db, Check::Full)) {
      case schema::FileState::Damaged:
        return "is damaged";
      case schema::FileState::Newer:
        return "was made by a newer version of the suite";
      case schema::FileState::Fresh:
      case schema::FileState::Sound:
        break;
    }
    auto foreign = foreignObject(db);
    // The advice is the caller's: nothing of it is in place yet.
    if (foreign) foreign->resize(std::min(foreign->size(), foreign->find(" - ")));
    return foreign;
  } catch (const sql::Failure&) {
    return "is damaged";
  }
}

std::optional<fs::path> checkAfterFailure(const fs::path& memberFile) {
  const HistoryStore store = HistoryStore::open(historyFileBeside(memberFile), Check::Full);
  noteCheckedToday(memberFile);
  return store.movedAside();
}

std::optional<std::string> afterFailureNote(const HistoryError& failure, const fs::path& memberFile) {
  if (!failure.mayBeDamage()) return std::nullopt;
  try {
    if (const auto aside = checkAfterFailure(memberFile))
      return "the damaged history was moved aside as " + aside->filename().string();
  } catch (const HistoryError& again) {
    return std::string(again.what());
  }
  return std::nullopt;
}

}  // namespace kov::history
