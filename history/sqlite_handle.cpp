#include "history/sqlite_handle.h"

#include "history/history_file.h"
#include "history/sqlite_library.h"

namespace kov::history::sql {

std::string reasonOf(int code) {
  // The low byte is the primary code; an extended code adds detail above it. SQLITE_IOERR_WRITE,
  // 778, masks to 10, SQLITE_IOERR.
  switch (code & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another copy of the suite kept it busy";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "it may not be written";
    case SQLITE_CANTOPEN:
      return "the file or its folder cannot be opened for writing";
    case SQLITE_IOERR:
      return "the disk could not be read or written";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "the file is damaged";
    case SQLITE_NOMEM:
      return "the memory is full";
    default:
      return sqlite3_errstr(code);
  }
}

bool meansDamaged(int code) {
  return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

Connection::Connection(const std::filesystem::path& file) {
  // SQLite is loaded by the first connection; without it there is none.
  if (const std::string& missing = libraryFailure(); !missing.empty())
    throw Failure(SQLITE_CANTOPEN, missing);
  // The path is where any link led: one that appears meanwhile is refused.
  // Journals that appear later are trusted as the file was (history_file.h).
  const int code =
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                      trustingVfsName());
  if (code != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw Failure(code, reasonOf(code));
  }
  sqlite3_extended_result_codes(db_, 1);
  // A file from elsewhere runs nothing of its maker's: no functions with
  // side effects from its schema, no writes to SQLite's own tables.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // Two copies of the suite wait for each other rather than fail.
  sqlite3_busy_timeout(db_, 5000);
  // Room for the pages a full kov.db2's first take-in touches.
  sqlite3_exec(db_, "PRAGMA cache_size = -32000", nullptr, nullptr, nullptr);
}

Connection::~Connection() {
  sqlite3_close_v2(db_);
}

void Connection::fail(int code) const {
  throw Failure(code, reasonOf(code));
}

void Connection::execute(const char* sqlText) {
  const int code = sqlite3_exec(db_, sqlText, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) fail(code);
}

std::int64_t Connection::number(const char* sqlText) {
  Statement statement(*this, sqlText);
  return statement.step() ? statement.integer(0) : 0;
}

std::string Connection::text(const char* sqlText) {
  Statement statement(*this, sqlText);
  return statement.step() ? statement.text(0) : std::string();
}

Statement::Statement(Connection& db, const char* sqlText) : db_(db) {
  const int code = sqlite3_prepare_v2(db.handle(), sqlText, -1, &stmt_, nullptr);
  if (code != SQLITE_OK) db.fail(code);
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::int64_t value) {
  const int code = sqlite3_bind_int64(stmt_, index, value);
  if (code != SQLITE_OK) db_.fail(code);
  return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
  const int code =
      sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (code != SQLITE_OK) db_.fail(code);
  return *this;
}

Statement& Statement::bindLasting(int index, std::string_view value) {
  const int code =
      sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  if (code != SQLITE_OK) db_.fail(code);
  return *this;
}

bool Statement::step() {
  const int code = sqlite3_step(stmt_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // The statement is reset before the throw, so that it does not stay active.
  sqlite3_reset(stmt_);
  db_.fail(code);
}

void Statement::run() {
  while (step()) {
  }
  reset();
}

void Statement::reset() {
  sqlite3_reset(stmt_);
  // A reset alone keeps the old values; once cleared, a parameter left unbound reads as NULL.
  sqlite3_clear_bindings(stmt_);
}

std::string Statement::text(int column) const {
  const auto* bytes = sqlite3_column_text(stmt_, column);
  const int size = sqlite3_column_bytes(stmt_, column);
  return bytes == nullptr ? std::string()
                          : std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

Transaction::Transaction(Connection& db) : db_(db) {
  db_.execute("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (open_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
  db_.execute("COMMIT");
  // Reached only when COMMIT succeeded; after a failed one the destructor still rolls back.
  open_ = false;
}

}  // namespace kov::history::sql
