#pragma once
// How closely an opened history is looked at. Every open reads the cheap
// signs (the header, the application id, the version) and what the file
// holds (a trigger, a view or a table the suite did not make is refused);
// SQLite's own checks read the whole file, so they run only where they pay:
// once a day at the menu's start, after an error that may mean damage, and
// in full after a journal was rolled back.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "history/sqlite_handle.h"

namespace kov::history {

enum class Check : int {
  Cheap,  // the signs and the schema only
  Quick,  // and PRAGMA quick_check: every page, every record
  Full,   // and PRAGMA integrity_check: the indexes against their tables too
};

// One thing a file holds, as sqlite_master names it.
struct SchemaObject {
  std::string_view type;
  std::string_view name;
  std::string_view table;
  auto operator<=>(const SchemaObject&) const = default;
};

// What in `db` the suite did not make, judged against `ours` (what the
// suite makes at the file's version): "holds a foreign trigger - move it
// away". Nothing when all of it is the suite's.
std::optional<std::string> foreignObject(sql::Connection& db, std::span<const SchemaObject> ours);
// The same against what the suite makes at `db`'s own version.
std::optional<std::string> foreignObject(sql::Connection& db);

// False when SQLite's check of that level finds damage (Cheap: always true).
bool passesCheck(sql::Connection& db, Check check);

// Quick when the history beside kov.db2 has not been checked today.
Check dailyCheck(const std::filesystem::path& memberFile);
// Remembers that the history was checked today (a hint only: a mark that
// cannot be written or trusted means one check more).
void noteCheckedToday(const std::filesystem::path& memberFile);

// The history `file` opened to be copied as it stands (a backup): trusted
// only as HistoryStore::open trusts a file, its journals the same, checked
// in full when a journal was rolled back, holding only what the suite
// makes. Nothing is made, moved aside or brought up to date; a file that
// fails is left as it is. Throws HistoryError, in the store's words.
std::unique_ptr<sql::Connection> openToCopy(const std::filesystem::path& file);

// Why the bytes of a history (as a backup holds them) may not become a
// history: damaged, not the suite's, of a later suite, or holding what the
// suite did not make. Nothing when they may.
std::optional<std::string> historyBytesProblem(std::string_view bytes);

// After a failure that may mean damage (HistoryError::mayBeDamage): the
// history beside kov.db2 is checked through, indexes and all, and moved
// aside when it is damaged, a new one started. Where it went, or nothing
// when it was sound. Throws HistoryError.
std::optional<std::filesystem::path> checkAfterFailure(const std::filesystem::path& memberFile);

class HistoryError;
// The same after `failure`, when it may mean damage, with what came of it
// in words for a command's message: "the damaged history was moved aside
// as NAME", or why the check itself failed. Nothing when the failure means
// no damage or the file was sound.
std::optional<std::string> afterFailureNote(const HistoryError& failure,
                                            const std::filesystem::path& memberFile);

}  // namespace kov::history
