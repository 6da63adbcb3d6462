// Why SQLite is loaded, not linked: the system's library is built to bind
// all its symbols at load time, so every program that links it pays well
// over a thousand relocations and a quarter of a megabyte at every start,
// though vitallog's first screen, say, never touches the history.
//
// Why this shape: the sqlite3_* functions the suite calls are defined here,
// under the declarations of SQLite's own header (so each definition is
// checked against the library's signature), and each forwards through one
// table of the library's functions, filled at the first call and never
// changed. The code that uses SQLite, the tests' included, stays plain
// SQLite. Before a successful load each function answers as SQLite answers
// a call without a connection (no connection can be made), and the history
// says why through libraryFailure(). The definitions are hidden: no other
// library in the process is handed them in place of SQLite's own.
#include "history/sqlite_library.h"

#include <cstdarg>
#include <type_traits>

#pragma GCC visibility push(hidden)
#include <sqlite3.h>

namespace kov::history::sql {
namespace {

// Every function of SQLite the suite calls, and no other.
#define KOV_SQLITE_FUNCTIONS(X)    \
  X(sqlite3_backup_finish)         \
  X(sqlite3_backup_init)           \
  X(sqlite3_backup_step)           \
  X(sqlite3_bind_blob64)           \
  X(sqlite3_bind_int64)            \
  X(sqlite3_bind_text)             \
  X(sqlite3_busy_timeout)          \
  X(sqlite3_changes)               \
  X(sqlite3_clear_bindings)        \
  X(sqlite3_close)                 \
  X(sqlite3_close_v2)              \
  X(sqlite3_column_blob)           \
  X(sqlite3_column_bytes)          \
  X(sqlite3_column_int)            \
  X(sqlite3_column_int64)          \
  X(sqlite3_column_text)           \
  X(sqlite3_column_type)           \
  X(sqlite3_db_config)             \
  X(sqlite3_deserialize)           \
  X(sqlite3_errcode)               \
  X(sqlite3_errstr)                \
  X(sqlite3_exec)                  \
  X(sqlite3_extended_result_codes) \
  X(sqlite3_finalize)              \
  X(sqlite3_free)                  \
  X(sqlite3_last_insert_rowid)     \
  X(sqlite3_malloc64)              \
  X(sqlite3_open_v2)               \
  X(sqlite3_prepare_v2)            \
  X(sqlite3_reset)                 \
  X(sqlite3_serialize)             \
  X(sqlite3_step)                  \
  X(sqlite3_vfs_find)              \
  X(sqlite3_vfs_register)

// Each under its own name, with the type sqlite3.h gives it.
struct Functions {
// NOLINTNEXTLINE(bugprone-macro-parentheses): a name, not an expression
#define KOV_POINTER(name) decltype(&::name) name = nullptr;
  KOV_SQLITE_FUNCTIONS(KOV_POINTER)
#undef KOV_POINTER
};

void findAll(LoadedLibrary& library, Functions& functions) {
#define KOV_FIND(name) library.find(#name, functions.name);
  KOV_SQLITE_FUNCTIONS(KOV_FIND)
#undef KOV_FIND
}

const LoadedFunctions<Functions>& sqlite() {
  static const LoadedFunctions<Functions> loaded(sqliteLibrary(), findAll);
  return loaded;
}

// The library's function called with `args`; `unloaded` without it.
template <typename Result, typename... Params, typename... Args>
Result forward(Result (*Functions::*function)(Params...), std::type_identity_t<Result> unloaded,
               Args... args) {
  return callLoaded(sqlite(), function, unloaded, args...);
}

}  // namespace

LibraryName sqliteLibrary() {
  return {"the SQLite library", KOV_SQLITE_SONAME, KOV_SQLITE_PACKAGE};
}

const std::string& libraryFailure() {
  return sqlite().library.failure();
}

}  // namespace kov::history::sql

using kov::history::sql::forward;
using kov::history::sql::Functions;

extern "C" {

int sqlite3_backup_finish(sqlite3_backup* backup) {
  return forward(&Functions::sqlite3_backup_finish, SQLITE_OK, backup);
}

sqlite3_backup* sqlite3_backup_init(sqlite3* to, const char* toName, sqlite3* from, const char* fromName) {
  return forward(&Functions::sqlite3_backup_init, nullptr, to, toName, from, fromName);
}

int sqlite3_backup_step(sqlite3_backup* backup, int pages) {
  return forward(&Functions::sqlite3_backup_step, SQLITE_MISUSE, backup, pages);
}

int sqlite3_bind_blob64(sqlite3_stmt* statement, int index, const void* bytes, sqlite3_uint64 size,
                        void (*release)(void*)) {
  return forward(&Functions::sqlite3_bind_blob64, SQLITE_MISUSE, statement, index, bytes, size, release);
}

int sqlite3_bind_int64(sqlite3_stmt* statement, int index, sqlite3_int64 value) {
  return forward(&Functions::sqlite3_bind_int64, SQLITE_MISUSE, statement, index, value);
}

int sqlite3_bind_text(sqlite3_stmt* statement, int index, const char* text, int size,
                      void (*release)(void*)) {
  return forward(&Functions::sqlite3_bind_text, SQLITE_MISUSE, statement, index, text, size, release);
}

int sqlite3_busy_timeout(sqlite3* db, int milliseconds) {
  return forward(&Functions::sqlite3_busy_timeout, SQLITE_MISUSE, db, milliseconds);
}

int sqlite3_changes(sqlite3* db) {
  return forward(&Functions::sqlite3_changes, 0, db);
}

int sqlite3_clear_bindings(sqlite3_stmt* statement) {
  return forward(&Functions::sqlite3_clear_bindings, SQLITE_MISUSE, statement);
}

int sqlite3_close(sqlite3* db) {
  return forward(&Functions::sqlite3_close, SQLITE_OK, db);
}

int sqlite3_close_v2(sqlite3* db) {
  return forward(&Functions::sqlite3_close_v2, SQLITE_OK, db);
}

const void* sqlite3_column_blob(sqlite3_stmt* statement, int column) {
  return forward(&Functions::sqlite3_column_blob, nullptr, statement, column);
}

int sqlite3_column_bytes(sqlite3_stmt* statement, int column) {
  return forward(&Functions::sqlite3_column_bytes, 0, statement, column);
}

int sqlite3_column_int(sqlite3_stmt* statement, int column) {
  return forward(&Functions::sqlite3_column_int, 0, statement, column);
}

sqlite3_int64 sqlite3_column_int64(sqlite3_stmt* statement, int column) {
  return forward(&Functions::sqlite3_column_int64, 0, statement, column);
}

const unsigned char* sqlite3_column_text(sqlite3_stmt* statement, int column) {
  return forward(&Functions::sqlite3_column_text, nullptr, statement, column);
}

int sqlite3_column_type(sqlite3_stmt* statement, int column) {
  return forward(&Functions::sqlite3_column_type, SQLITE_NULL, statement, column);
}

// The options take what SQLite's documentation gives them: a name; a
// buffer and two sizes; or, every switch, a setting and where to say it.
int sqlite3_db_config(sqlite3* db, int option, ...) {
  const auto& loaded = kov::history::sql::sqlite();
  if (!loaded.library.usable()) return SQLITE_MISUSE;
  const auto config = loaded.functions.sqlite3_db_config;
  std::va_list rest;
  va_start(rest, option);
  int code = SQLITE_MISUSE;
  if (option == SQLITE_DBCONFIG_MAINDBNAME) {
    code = config(db, option, va_arg(rest, const char*));
  } else if (option == SQLITE_DBCONFIG_LOOKASIDE) {
    void* buffer = va_arg(rest, void*);
    const int slotSize = va_arg(rest, int);
    const int slots = va_arg(rest, int);
    code = config(db, option, buffer, slotSize, slots);
  } else {
    const int setting = va_arg(rest, int);
    code = config(db, option, setting, va_arg(rest, int*));
  }
  va_end(rest);
  return code;
}

int sqlite3_deserialize(sqlite3* db, const char* schema, unsigned char* bytes, sqlite3_int64 size,
                        sqlite3_int64 room, unsigned flags) {
  return forward(&Functions::sqlite3_deserialize, SQLITE_MISUSE, db, schema, bytes, size, room, flags);
}

int sqlite3_errcode(sqlite3* db) {
  return forward(&Functions::sqlite3_errcode, SQLITE_MISUSE, db);
}

const char* sqlite3_errstr(int code) {
  // The text lives as long as the table: for the program's life.
  return forward(&Functions::sqlite3_errstr, kov::history::sql::libraryFailure().c_str(), code);
}

int sqlite3_exec(sqlite3* db, const char* sqlText, int (*callback)(void*, int, char**, char**), void* data,
                 char** message) {
  return forward(&Functions::sqlite3_exec, SQLITE_MISUSE, db, sqlText, callback, data, message);
}

int sqlite3_extended_result_codes(sqlite3* db, int on) {
  return forward(&Functions::sqlite3_extended_result_codes, SQLITE_MISUSE, db, on);
}

int sqlite3_finalize(sqlite3_stmt* statement) {
  return forward(&Functions::sqlite3_finalize, SQLITE_OK, statement);
}

void sqlite3_free(void* memory) {
  // Nothing can have been allocated by a library that was never loaded.
  const auto& loaded = kov::history::sql::sqlite();
  if (loaded.library.usable()) loaded.functions.sqlite3_free(memory);
}

sqlite3_int64 sqlite3_last_insert_rowid(sqlite3* db) {
  return forward(&Functions::sqlite3_last_insert_rowid, 0, db);
}

void* sqlite3_malloc64(sqlite3_uint64 size) {
  return forward(&Functions::sqlite3_malloc64, nullptr, size);
}

int sqlite3_open_v2(const char* file, sqlite3** db, int flags, const char* vfs) {
  if (db != nullptr && !kov::history::sql::sqlite().library.usable()) *db = nullptr;
  return forward(&Functions::sqlite3_open_v2, SQLITE_CANTOPEN, file, db, flags, vfs);
}

int sqlite3_prepare_v2(sqlite3* db, const char* sqlText, int size, sqlite3_stmt** statement,
                       const char** tail) {
  if (statement != nullptr && !kov::history::sql::sqlite().library.usable()) *statement = nullptr;
  return forward(&Functions::sqlite3_prepare_v2, SQLITE_MISUSE, db, sqlText, size, statement, tail);
}

int sqlite3_reset(sqlite3_stmt* statement) {
  return forward(&Functions::sqlite3_reset, SQLITE_OK, statement);
}

unsigned char* sqlite3_serialize(sqlite3* db, const char* schema, sqlite3_int64* size, unsigned flags) {
  return forward(&Functions::sqlite3_serialize, nullptr, db, schema, size, flags);
}

int sqlite3_step(sqlite3_stmt* statement) {
  return forward(&Functions::sqlite3_step, SQLITE_MISUSE, statement);
}

sqlite3_vfs* sqlite3_vfs_find(const char* name) {
  return forward(&Functions::sqlite3_vfs_find, nullptr, name);
}

int sqlite3_vfs_register(sqlite3_vfs* vfs, int makeDefault) {
  return forward(&Functions::sqlite3_vfs_register, SQLITE_MISUSE, vfs, makeDefault);
}

}  // extern "C"

#pragma GCC visibility pop
