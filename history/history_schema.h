#pragma once
// The history file's tables and their versions: what a sound file holds,
// and the steps that bring an older one up to date, keeping every reading.
#include "history/history_check.h"
#include "history/sqlite_handle.h"

namespace kov::history::schema {

// The rules every connection to the history works under (foreign keys
// checked). Called once a connection is open, before anything else.
void configure(sql::Connection& db);

enum class FileState { Sound, Fresh, Damaged, Newer };
// What the open file is: ours and sound (of this or an older version),
// empty, damaged or another program's, or made by a later suite. SQLite's
// own checks run at the level asked for.
FileState inspect(sql::Connection& db, Check check);

// Makes in `model` (an empty database) what the suite makes in a file of
// `file`'s version: anything else in `file` was put there by someone else.
void buildAsOf(sql::Connection& model, sql::Connection& file);

// What buildAsOf makes at `version` (none at 0 or past the current one),
// named without building it: an open reads it where building a model
// would cost more than the rest of the open. Its test holds it to
// buildAsOf at every version.
std::span<const SchemaObject> objectsAsOf(std::int64_t version);

// Brings a fresh or older file to the current version in one transaction;
// a file is never taken back to an older version.
void migrate(sql::Connection& db);

}  // namespace kov::history::schema
