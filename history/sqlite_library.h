#pragma once
// SQLite, loaded when the history is first opened instead of linked (see
// sqlite_library.cpp): the suite calls sqlite3_* as it always has, and
// asks libraryFailure() before it counts on them.
#include <string>

#include "platform/loaded_library.h"

namespace kov::history::sql {

// The SQLite library this build loads: its soname and the package holding it.
LibraryName sqliteLibrary();

// Why SQLite cannot be used, in words a user understands ("the SQLite
// library cannot be loaded - reinstall libsqlite3-0 (libsqlite3.so.0)");
// empty when it can. The first call loads it.
const std::string& libraryFailure();

}  // namespace kov::history::sql
