#pragma once
// The history file's tables and their versions: what a sound file holds,
// and the steps that bring an older one up to date, keeping every reading.
#include "history/sqlite_handle.h"

namespace kov::history::schema {

// The rules every connection to the history works under (foreign keys
// checked). Called once a connection is open, before anything else.
void configure(sql::Connection& db);

enum class FileState { Sound, Fresh, Damaged, Newer };
// What the open file is: ours and sound (of this or an older version),
// empty, damaged or another program's, or made by a later suite.
FileState inspect(sql::Connection& db);

// Brings a fresh or older file to the current version in one transaction;
// a file is never taken back to an older version.
void migrate(sql::Connection& db);

}  // namespace kov::history::schema
