#include "history/history_schema.h"

#include <string>

#include "history/history_check.h"

namespace kov::history::schema {
namespace {

// "KOVH": tells our file from any other SQLite file.
constexpr std::int64_t kApplicationId = 0x4B4F5648;
constexpr std::int64_t kSchemaVersion = 3;

// Version 1: the readings of the log. Kept as it was made: files of this
// version are brought up by the steps after it.
constexpr const char* kSchemaV1 = R"(
CREATE TABLE member (
  id INTEGER PRIMARY KEY,
  record_number INTEGER NOT NULL,
  last_name TEXT NOT NULL,
  first_name TEXT NOT NULL,
  sex TEXT NOT NULL,
  log_hash INTEGER,
  UNIQUE (record_number, last_name, first_name, sex)
);
CREATE TABLE reading (
  id INTEGER PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES member (id),
  entry INTEGER NOT NULL,
  date TEXT NOT NULL,
  calendar INTEGER NOT NULL,
  age TEXT NOT NULL,
  weight TEXT NOT NULL,
  pulse TEXT NOT NULL,
  systolic TEXT NOT NULL,
  diastolic TEXT NOT NULL,
  cholesterol TEXT NOT NULL,
  triglyceride TEXT NOT NULL,
  removed INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX reading_of_member ON reading (member_id, entry, date);
)";

// Version 2: the History screen's order as an index (the undated readings
// first, then the dated ones by date, time of day, entry and number), what
// kov.db2 held when it was last taken in whole, and STRICT tables that say what each column holds, and what
// an imported reading brings: a time of day and its UTC offset, a note, where it came from, and values kept
// in the unit they came in. Tables cannot become STRICT in place, so both are made anew and every row copied.
// Entry 0 is an imported reading, 1-9 the log entry a reading came from;
// a reading of the log keeps the log's rules (no time, note or unit).
constexpr const char* kStepToV2 = R"(
CREATE TABLE member_v2 (
  id INTEGER PRIMARY KEY,
  record_number INTEGER NOT NULL,
  last_name TEXT NOT NULL,
  first_name TEXT NOT NULL,
  sex TEXT NOT NULL,
  log_hash INTEGER,
  UNIQUE (record_number, last_name, first_name, sex)
) STRICT;
INSERT INTO member_v2 (id, record_number, last_name, first_name, sex, log_hash)
  SELECT id, record_number, last_name, first_name, sex, log_hash FROM member;
CREATE TABLE reading_v2 (
  id INTEGER PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES member (id),
  entry INTEGER NOT NULL CHECK (entry BETWEEN 0 AND 9),
  date TEXT NOT NULL,
  calendar INTEGER NOT NULL CHECK (calendar IN (0, 1)),
  time TEXT CHECK (time GLOB '[0-2][0-9]:[0-5][0-9]' OR time GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
  utc_offset INTEGER CHECK (utc_offset BETWEEN -1440 AND 1440),
  note TEXT NOT NULL DEFAULT '',
  source_format TEXT CHECK (source_format <> ''),
  source_file TEXT,
  age TEXT NOT NULL,
  weight TEXT NOT NULL,
  pulse TEXT NOT NULL,
  systolic TEXT NOT NULL,
  diastolic TEXT NOT NULL,
  cholesterol TEXT NOT NULL,
  triglyceride TEXT NOT NULL,
  weight_unit TEXT CHECK (weight_unit IN ('kg')),
  cholesterol_unit TEXT CHECK (cholesterol_unit IN ('mmol/L')),
  triglyceride_unit TEXT CHECK (triglyceride_unit IN ('mmol/L')),
  removed INTEGER NOT NULL DEFAULT 0 CHECK (removed IN (0, 1)),
  CHECK ((entry = 0) = (source_format IS NOT NULL)),
  CHECK ((source_format IS NULL) = (source_file IS NULL)),
  CHECK (entry = 0 OR (time IS NULL AND utc_offset IS NULL AND note = '' AND weight_unit IS NULL
                       AND cholesterol_unit IS NULL AND triglyceride_unit IS NULL)),
  CHECK (utc_offset IS NULL OR time IS NOT NULL)
) STRICT;
INSERT INTO reading_v2 (id, member_id, entry, date, calendar, age, weight, pulse, systolic, diastolic,
                        cholesterol, triglyceride, removed)
  SELECT id, member_id, entry, date, calendar, age, weight, pulse, systolic, diastolic,
         cholesterol, triglyceride, removed FROM reading;
DROP TABLE reading;
DROP TABLE member;
ALTER TABLE member_v2 RENAME TO member;
ALTER TABLE reading_v2 RENAME TO reading;
CREATE INDEX reading_by_date ON reading (member_id, date, time);
-- Its terms after calendar are the store's order of the dated readings.
CREATE INDEX reading_in_list ON reading (member_id, removed, calendar, date, ifnull(time, ''), entry, id);
CREATE TABLE taken_in (id INTEGER PRIMARY KEY CHECK (id = 1), records_hash INTEGER NOT NULL) STRICT;
)";

// Version 3: a reading corrected on the History screen. The reading keeps
// what the member made of it, and beside it what its log entry or file last
// brought (the brought_ columns, set while it is edited): a log or file taken
// in again is compared with what it brought, so an unchanged one leaves the
// correction alone. A reading of the log may now carry a time and a note
// typed here. The table is made anew for its checks; every row is copied.
constexpr const char* kStepToV3 = R"(
CREATE TABLE reading_v3 (
  id INTEGER PRIMARY KEY,
  member_id INTEGER NOT NULL REFERENCES member (id),
  entry INTEGER NOT NULL CHECK (entry BETWEEN 0 AND 9),
  date TEXT NOT NULL,
  calendar INTEGER NOT NULL CHECK (calendar IN (0, 1)),
  time TEXT CHECK (time GLOB '[0-2][0-9]:[0-5][0-9]' OR time GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]'),
  utc_offset INTEGER CHECK (utc_offset BETWEEN -1440 AND 1440),
  note TEXT NOT NULL DEFAULT '',
  source_format TEXT CHECK (source_format <> ''),
  source_file TEXT,
  age TEXT NOT NULL,
  weight TEXT NOT NULL,
  pulse TEXT NOT NULL,
  systolic TEXT NOT NULL,
  diastolic TEXT NOT NULL,
  cholesterol TEXT NOT NULL,
  triglyceride TEXT NOT NULL,
  weight_unit TEXT CHECK (weight_unit IN ('kg')),
  cholesterol_unit TEXT CHECK (cholesterol_unit IN ('mmol/L')),
  triglyceride_unit TEXT CHECK (triglyceride_unit IN ('mmol/L')),
  removed INTEGER NOT NULL DEFAULT 0 CHECK (removed IN (0, 1)),
  edited INTEGER NOT NULL DEFAULT 0 CHECK (edited IN (0, 1)),
  brought_date TEXT,
  brought_time TEXT,
  brought_age TEXT,
  brought_weight TEXT,
  brought_pulse TEXT,
  brought_systolic TEXT,
  brought_diastolic TEXT,
  brought_cholesterol TEXT,
  brought_triglyceride TEXT,
  CHECK ((entry = 0) = (source_format IS NOT NULL)),
  CHECK ((source_format IS NULL) = (source_file IS NULL)),
  CHECK (entry = 0 OR (utc_offset IS NULL AND weight_unit IS NULL AND cholesterol_unit IS NULL
                       AND triglyceride_unit IS NULL)),
  CHECK (entry = 0 OR edited = 1 OR (time IS NULL AND note = '')),
  CHECK (utc_offset IS NULL OR time IS NOT NULL),
  CHECK (edited = (brought_date IS NOT NULL)),
  CHECK (edited = 1 OR brought_time IS NULL),
  CHECK ((brought_date IS NULL) = (brought_age IS NULL) AND (brought_date IS NULL) = (brought_weight IS NULL)
         AND (brought_date IS NULL) = (brought_pulse IS NULL)
         AND (brought_date IS NULL) = (brought_systolic IS NULL)
         AND (brought_date IS NULL) = (brought_diastolic IS NULL)
         AND (brought_date IS NULL) = (brought_cholesterol IS NULL)
         AND (brought_date IS NULL) = (brought_triglyceride IS NULL))
) STRICT;
INSERT INTO reading_v3 (id, member_id, entry, date, calendar, time, utc_offset, note, source_format,
                        source_file, age, weight, pulse, systolic, diastolic, cholesterol, triglyceride,
                        weight_unit, cholesterol_unit, triglyceride_unit, removed)
  SELECT id, member_id, entry, date, calendar, time, utc_offset, note, source_format, source_file, age,
         weight, pulse, systolic, diastolic, cholesterol, triglyceride, weight_unit, cholesterol_unit,
         triglyceride_unit, removed FROM reading;
DROP TABLE reading;
ALTER TABLE reading_v3 RENAME TO reading;
CREATE INDEX reading_by_date ON reading (member_id, date, time);
-- Its terms after calendar are the store's order of the dated readings.
CREATE INDEX reading_in_list ON reading (member_id, removed, calendar, date, ifnull(time, ''), entry, id);
-- The edited readings by what their log entry or file brought: few, and
-- looked up at every take-in of a changed log and every import.
CREATE INDEX reading_as_brought ON reading (member_id, brought_date) WHERE brought_date IS NOT NULL;
)";

// What each version's tables must answer; a file that cannot is damaged.
constexpr const char* kShapeV1[] = {
    "SELECT id, record_number, last_name, first_name, sex, log_hash FROM member LIMIT 0",
    "SELECT id, member_id, entry, date, calendar, age, weight, pulse, systolic, diastolic, cholesterol, "
    "triglyceride, removed FROM reading LIMIT 0",
};
constexpr const char* kShapeV2[] = {
    "SELECT id, record_number, last_name, first_name, sex, log_hash FROM member LIMIT 0",
    "SELECT id, member_id, entry, date, calendar, time, utc_offset, note, source_format, source_file, age, "
    "weight, pulse, systolic, diastolic, cholesterol, triglyceride, weight_unit, cholesterol_unit, "
    "triglyceride_unit, removed FROM reading LIMIT 0",
};
constexpr const char* kShapeV3[] = {
    "SELECT id, record_number, last_name, first_name, sex, log_hash FROM member LIMIT 0",
    "SELECT id, member_id, entry, date, calendar, time, utc_offset, note, source_format, source_file, age, "
    "weight, pulse, systolic, diastolic, cholesterol, triglyceride, weight_unit, cholesterol_unit, "
    "triglyceride_unit, removed, edited, brought_date, brought_time, brought_age, brought_weight, "
    "brought_pulse, brought_systolic, brought_diastolic, brought_cholesterol, brought_triglyceride "
    "FROM reading LIMIT 0",
    "SELECT records_hash FROM taken_in LIMIT 0",
};

// What each version holds, as sqlite_master names it (the UNIQUE of member
// is its automatic index).
constexpr SchemaObject kObjectsV1[] = {
    {"table", "member", "member"},
    {"index", "sqlite_autoindex_member_1", "member"},
    {"table", "reading", "reading"},
    {"index", "reading_of_member", "reading"},
};
constexpr SchemaObject kObjectsV2[] = {
    {"table", "member", "member"},           {"index", "sqlite_autoindex_member_1", "member"},
    {"table", "reading", "reading"},         {"index", "reading_by_date", "reading"},
    {"index", "reading_in_list", "reading"}, {"table", "taken_in", "taken_in"},
};
constexpr SchemaObject kObjectsV3[] = {
    {"table", "member", "member"},           {"index", "sqlite_autoindex_member_1", "member"},
    {"table", "reading", "reading"},         {"index", "reading_by_date", "reading"},
    {"index", "reading_in_list", "reading"}, {"index", "reading_as_brought", "reading"},
    {"table", "taken_in", "taken_in"},
};

template <std::size_t N>
bool answers(sql::Connection& db, const char* const (&checks)[N]) {
  for (const char* check : checks) {
    if (sqlite3_exec(db.handle(), check, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  }
  return true;
}

void setVersion(sql::Connection& db, std::int64_t version) {
  db.execute(("PRAGMA user_version = " + std::to_string(version)).c_str());
}

// The steps from the file's version up to `target`.
void stepUp(sql::Connection& db, std::int64_t target) {
  const std::int64_t version = db.number("PRAGMA user_version");
  if (version == 0) {
    db.execute(kSchemaV1);
    db.execute(("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
  }
  if (version < 2 && target >= 2) {
    db.execute(kStepToV2);
    if (db.number("SELECT count(*) FROM pragma_foreign_key_check") != 0)
      throw sql::Failure(SQLITE_CONSTRAINT_FOREIGNKEY, "a reading belongs to no member");
  }
  if (version < 3 && target >= 3) {
    db.execute(kStepToV3);
    if (db.number("SELECT count(*) FROM pragma_foreign_key_check") != 0)
      throw sql::Failure(SQLITE_CONSTRAINT_FOREIGNKEY, "a reading belongs to no member");
  }
  // A version 4 goes here: if (version < 4 && target >= 4) { ... }
  if (version < target) setVersion(db, target);
}

void migrateInTransaction(sql::Connection& db) {
  sql::Transaction transaction(db);
  // Another copy may have done it meanwhile: the version is read again.
  stepUp(db, kSchemaVersion);
  transaction.commit();
}

}  // namespace

void configure(sql::Connection& db) {
  db.execute("PRAGMA foreign_keys = ON");
}

FileState inspect(sql::Connection& db, Check check) {
  try {
    const std::int64_t appId = db.number("PRAGMA application_id");
    const std::int64_t version = db.number("PRAGMA user_version");
    const std::int64_t objects = db.number("SELECT count(*) FROM sqlite_master");
    if (appId == 0 && version == 0 && objects == 0) return FileState::Fresh;
    if (appId != kApplicationId || version < 1) return FileState::Damaged;
    if (version > kSchemaVersion) return FileState::Newer;
    if (!passesCheck(db, check)) return FileState::Damaged;
    const bool shaped = version == 1   ? answers(db, kShapeV1)
                        : version == 2 ? answers(db, kShapeV2)
                                       : answers(db, kShapeV3);
    return shaped ? FileState::Sound : FileState::Damaged;
  } catch (const sql::Failure& failure) {
    if (sql::meansDamaged(failure.code())) return FileState::Damaged;
    throw;
  }
}

void buildAsOf(sql::Connection& model, sql::Connection& file) {
  const std::int64_t version = file.number("PRAGMA user_version");
  if (version == 0) return;
  sql::Transaction transaction(model);
  stepUp(model, version);
  transaction.commit();
}

std::span<const SchemaObject> objectsAsOf(std::int64_t version) {
  switch (version) {
    case 1:
      return kObjectsV1;
    case 2:
      return kObjectsV2;
    case 3:
      return kObjectsV3;
    default:
      return {};
  }
}

void migrate(sql::Connection& db) {
  if (db.number("PRAGMA user_version") >= kSchemaVersion) return;
  // Tables are made anew in a step: SQLite's way is with the foreign keys
  // off (they cannot change inside a transaction), checked before commit.
  db.execute("PRAGMA foreign_keys = OFF");
  try {
    migrateInTransaction(db);
  } catch (...) {
    configure(db);
    throw;
  }
  configure(db);
}

}  // namespace kov::history::schema
