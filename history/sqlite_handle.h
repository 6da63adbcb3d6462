#pragma once
// A thin hold on SQLite for the store: a connection, statements that
// finalize themselves, and a transaction that rolls back unless committed.
// SQLite's failures become HistoryError in plain words.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kov::history::sql {

// The words for an SQLite result code: "the disk is full", ...
std::string reasonOf(int code);
// True for the codes that say the file is not a sound database.
bool meansDamaged(int code);

// The failure of an SQLite call, with its result code kept.
class Failure : public std::exception {
 public:
  Failure(int code, std::string what) : code_(code), what_(std::move(what)) {}
  int code() const { return code_; }
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  int code_;
  std::string what_;
};

class Connection {
 public:
  // Opens an existing file for reading and writing; never creates one,
  // never follows a link. Defensive, and trusting nothing of its schema.
  explicit Connection(const std::filesystem::path& file);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* handle() const { return db_; }
  void execute(const char* sqlText);
  // The first column of the first row as a number (PRAGMA user_version...).
  std::int64_t number(const char* sqlText);
  std::string text(const char* sqlText);
  std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  int changes() const { return sqlite3_changes(db_); }
  [[noreturn]] void fail(int code) const;

 private:
  sqlite3* db_ = nullptr;
};

class Statement {
 public:
  Statement(Connection& db, const char* sqlText);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Binds from 1; chains.
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view value);
  // Text that stays where it is, unchanged, until the statement is next
  // reset: SQLite reads it in place instead of taking a copy.
  Statement& bindLasting(int index, std::string_view value);
  // True while a row is there.
  bool step();
  // Runs a statement that returns no rows, then resets it for the next use.
  void run();
  // Ready for the next use, every parameter NULL again (so that nothing
  // bound lasting is still pointed at).
  void reset();

  std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  std::string text(int column) const;

 private:
  Connection& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// BEGIN IMMEDIATE: the write lock is taken at once (waiting up to the busy
// timeout), so two copies never deadlock upgrading a read to a write.
class Transaction {
 public:
  explicit Transaction(Connection& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Connection& db_;
  bool open_ = true;
};

}  // namespace kov::history::sql
