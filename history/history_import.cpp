#include "history/history_import.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "history/history_store.h"
#include "history/ids_by_key.h"
#include "history/reading_row.h"
#include "history/signs.h"
#include "history/sqlite_handle.h"
#include "history/units.h"

namespace kov::history {
namespace {

[[noreturn]] void failWith(const sql::Failure& failure) {
  throw HistoryError(std::string("The history cannot be written: ") + failure.what());
}

std::string_view unitNamed(const Reading& reading, Sign sign) {
  const std::string& unit = reading.unitOf(sign);
  return unit.empty() ? describe(sign).unit : std::string_view(unit);
}

// A value the file wrote in another unit than the one it is kept in is
// the kept one when the kept value, converted and written to as many
// decimals as the file's, is the file's number: the suite's own export
// (150 lb written as 68 kg) taken back in.
bool sameWhenWritten(const Reading& kept, const Reading& read, Sign sign) {
  if (unitNamed(kept, sign) == unitNamed(read, sign)) return false;
  const std::optional<double> keptNumber = plainDecimal(kept.typed(sign));
  const std::optional<double> number = plainDecimal(read.typed(sign));
  if (!keptNumber || !number) return false;
  const std::optional<double> inFileUnit = converted(sign, *keptNumber, kept.unitOf(sign), read.unitOf(sign));
  if (!inFileUnit) return false;
  const std::string& text = read.typed(sign);
  const std::size_t point = text.find('.');
  const double scale =
      std::pow(10.0, point == std::string::npos ? 0.0 : static_cast<double>(text.size() - point - 1));
  return std::round(*inFileUnit * scale) == std::round(*number * scale);
}

bool sameValues(const Reading& kept, const Reading& read) {
  for (std::size_t s = 0; s < kSignCount; ++s) {
    const Sign sign = static_cast<Sign>(s);
    const std::optional<double> a = kept.value(sign);
    const std::optional<double> b = read.value(sign);
    if (a && b ? *a != *b && !sameWhenWritten(kept, read, sign)
               : (a || b || kept.typed(sign) != read.typed(sign)))
      return false;
  }
  return true;
}

// The same numbers as written ("070" is 70), whatever unit each names: a
// corrected reading's file row is known by what the file wrote.
bool sameNumbers(const Reading& brought, const Reading& read) {
  for (std::size_t s = 0; s < kSignCount; ++s) {
    const std::optional<double> a = plainDecimal(brought.text[s]);
    const std::optional<double> b = plainDecimal(read.text[s]);
    if (a && b ? *a != *b : (a || b || brought.text[s] != read.text[s])) return false;
  }
  return true;
}

// A reading with a time as one number: its date and time digits, and
// whether the seconds were given ("07:00" and "07:00:00" are told apart,
// as the history's own match tells them).
std::int64_t momentKey(const Reading& reading) {
  std::int64_t key = 0;
  for (const std::string* part : {&reading.date, &reading.time})
    for (const char c : *part)
      if (c >= '0' && c <= '9') key = key * 10 + (c - '0');
  return key * 2 + (reading.time.size() > 5 ? 1 : 0);
}

// A reading without a time: its date and values (in the signs' own units,
// so that a weight in kg and the same weight in lb are one value).
std::string valuesKey(const Reading& reading) {
  std::string key = reading.date;
  for (std::size_t s = 0; s < kSignCount; ++s) {
    const Sign sign = static_cast<Sign>(s);
    char number[32];
    const std::optional<double> value = reading.value(sign);
    if (value) std::snprintf(number, sizeof number, "%.17g", *value);
    key += '\n' + (value ? std::string(number) : "'" + reading.typed(sign));
  }
  return key;
}

std::string selectOfDate(bool withTime) {
  return std::string("SELECT ") + kReadingColumns +
         " FROM reading WHERE member_id = ? AND date = ? AND id <= ?" + (withTime ? " AND time = ?" : "") +
         " ORDER BY id";
}

// Readings stored by one statement: a statement's own cost (its start, its
// cursors, its end) is then paid once for them all.
constexpr std::size_t kRowsAStatement = 32;
// The parameters of one reading in an insert: its id, its member, then
// bindImported()'s.
constexpr int kInsertParameters = 2 + kImportedColumnCount;

std::string insertText(std::size_t rows) {
  std::string text =
      std::string("INSERT INTO reading (id, member_id, entry, ") + kImportedColumns + ") VALUES ";
  for (std::size_t row = 0; row < rows; ++row) {
    text += row == 0 ? "(?, ?, 0" : ", (?, ?, 0";
    for (int n = 0; n < kImportedColumnCount; ++n) text += ", ?";
    text += ")";
  }
  return text;
}

std::string replaceText() {
  return "UPDATE reading SET (" + std::string(kImportedColumns) + ") = (" + [] {
    std::string marks = "?";
    for (int n = 1; n < kImportedColumnCount; ++n) marks += ", ?";
    return marks;
  }() + ") WHERE id = ? AND entry = 0 AND edited = 0";
}

}  // namespace

struct ImportBatch::Impl {
  Impl(sql::Connection& connection, const MemberIdentity& member)
      : db(connection),
        transaction(db),
        memberId(idOf(member)),
        // What was kept before this batch: only that is matched.
        lastKept(db.number("SELECT coalesce(max(id), 0) FROM reading")),
        keptDates(datesOf(memberId, lastKept)),
        edited(editedOf(memberId, lastKept)),
        ofDate(db, selectOfDate(false).c_str()),
        ofDateAndTime(db, selectOfDate(true).c_str()),
        nextId(lastKept + 1),
        insertOne(db, insertText(1).c_str()),
        insertMany(db, insertText(kRowsAStatement).c_str()),
        update(db, replaceText().c_str()) {}

  std::int64_t idOf(const MemberIdentity& member) {
    sql::Statement find(
        db, "SELECT id FROM member WHERE record_number = ? AND last_name = ? AND first_name = ? AND sex = ?");
    find.bind(1, member.recordNumber).bind(2, member.lastName).bind(3, member.firstName);
    find.bind(4, std::string_view(&member.sex, 1));
    if (find.step()) return find.integer(0);
    sql::Statement add(db,
                       "INSERT INTO member (record_number, last_name, first_name, sex) VALUES (?, ?, ?, ?)");
    add.bind(1, member.recordNumber).bind(2, member.lastName).bind(3, member.firstName);
    add.bind(4, std::string_view(&member.sex, 1));
    add.run();
    return db.lastInsertId();
  }

  // The days the member has readings on: a reading of any other day
  // matches none, and needs no look into the file.
  std::unordered_set<std::string> datesOf(std::int64_t member, std::int64_t upTo) {
    sql::Statement select(db, "SELECT DISTINCT date FROM reading WHERE member_id = ? AND id <= ?");
    select.bind(1, member).bind(2, upTo);
    std::unordered_set<std::string> dates;
    while (select.step()) dates.insert(select.text(0));
    return dates;
  }

  // The member's imported readings corrected on the History screen, as
  // their file brought them: a row of the file is matched with that. The
  // unit columns are the correction's (a value blanked keeps none, one
  // typed into a blank box the member's), so the numbers are taken as
  // the file wrote them.
  std::vector<Reading> editedOf(std::int64_t member, std::int64_t upTo) {
    sql::Statement select(db,
                          "SELECT id, brought_date, ifnull(brought_time, ''), brought_age, brought_weight, "
                          "brought_pulse, brought_systolic, brought_diastolic, brought_cholesterol, "
                          "brought_triglyceride FROM reading "
                          "WHERE member_id = ? AND entry = 0 AND brought_date IS NOT NULL AND id <= ?");
    select.bind(1, member).bind(2, upTo);
    std::vector<Reading> found;
    while (select.step()) {
      Reading& r = found.emplace_back();
      r.id = select.integer(0);
      r.date = select.text(1);
      r.time = select.text(2);
      for (std::size_t n = 0; n < kSignCount; ++n) r.text[n] = select.text(3 + static_cast<int>(n));
    }
    return found;
  }

  std::optional<std::int64_t> editedMatch(const Reading& reading) const {
    for (const Reading& brought : edited) {
      if (brought.date != reading.date || brought.time != reading.time) continue;
      if (!reading.time.empty() || sameNumbers(brought, reading)) return brought.id;
    }
    return std::nullopt;
  }

  sql::Connection& db;
  sql::Transaction transaction;
  std::int64_t memberId;
  std::int64_t lastKept;
  std::unordered_set<std::string> keptDates;
  std::vector<Reading> edited;
  // The readings this batch stored, by momentKey() or valuesKey(): a row
  // that comes twice in a file is one reading.
  IdsByKey addedAt;
  std::unordered_map<std::string, std::int64_t> addedWithout;

  std::optional<std::int64_t> addedBefore(const Reading& reading) const {
    if (!reading.time.empty()) {
      return addedAt.find(momentKey(reading));
    }
    const auto at = addedWithout.find(valuesKey(reading));
    return at == addedWithout.end() ? std::nullopt : std::optional(at->second);
  }
  void noteAdded(const Reading& reading, std::int64_t id) {
    if (!reading.time.empty())
      addedAt.emplace(momentKey(reading), id);
    else
      addedWithout.emplace(valuesKey(reading), id);
  }
  sql::Statement ofDate;
  sql::Statement ofDateAndTime;
  // Readings added and not yet stored, each with the id it is given (the
  // next after the last kept: the batch holds the only write lock).
  std::int64_t nextId;
  std::vector<Reading> pending = std::vector<Reading>(kRowsAStatement);
  std::size_t pendingCount = 0;
  sql::Statement insertOne;
  sql::Statement insertMany;

  void bindPending(sql::Statement& insert, std::size_t from, std::size_t count) {
    for (std::size_t n = 0; n < count; ++n) {
      const Reading& reading = pending[from + n];
      const int first = 1 + static_cast<int>(n) * kInsertParameters;
      insert.bind(first, reading.id).bind(first + 1, memberId);
      bindImported(insert, reading, first + 2);
    }
  }
  // Stores the readings added so far.
  void store() {
    if (pendingCount == kRowsAStatement) {
      bindPending(insertMany, 0, kRowsAStatement);
      insertMany.run();
    } else {
      for (std::size_t n = 0; n < pendingCount; ++n) {
        bindPending(insertOne, n, 1);
        insertOne.run();
      }
    }
    pendingCount = 0;
  }
  sql::Statement update;
};

ImportBatch::ImportBatch(sql::Connection& db, const MemberIdentity& member) {
  try {
    impl_ = std::make_unique<Impl>(db, member);
  } catch (const sql::Failure& failure) {
    failWith(failure);
  }
}

ImportBatch::~ImportBatch() = default;
ImportBatch::ImportBatch(ImportBatch&&) noexcept = default;

std::optional<std::int64_t> ImportBatch::match(const Reading& reading) {
  if (const std::optional<std::int64_t> id = impl_->addedBefore(reading)) return id;
  if (const std::optional<std::int64_t> id = impl_->editedMatch(reading)) return id;
  if (!impl_->keptDates.contains(reading.date)) return std::nullopt;
  const bool withTime = !reading.time.empty();
  sql::Statement& select = withTime ? impl_->ofDateAndTime : impl_->ofDate;
  try {
    select.bind(1, impl_->memberId).bindLasting(2, reading.date).bind(3, impl_->lastKept);
    if (withTime) select.bindLasting(4, reading.time);
    std::optional<std::int64_t> found;
    // With a time the first reading found is the one; without, the values
    // must be the same too.
    while (!found && select.step()) {
      if (withTime || sameValues(readingAt(select), reading)) found = select.integer(0);
    }
    select.reset();
    return found;
  } catch (const sql::Failure& failure) {
    select.reset();
    failWith(failure);
  }
}

void ImportBatch::add(const Reading& reading) {
  Impl& batch = *impl_;
  Reading& kept = batch.pending[batch.pendingCount++];
  kept = reading;  // into room the last readings left, mostly
  kept.id = batch.nextId++;
  batch.noteAdded(kept, kept.id);
  if (batch.pendingCount == kRowsAStatement) flush();
}

void ImportBatch::flush() {
  try {
    impl_->store();
  } catch (const sql::Failure& failure) {
    impl_->pendingCount = 0;
    impl_->insertOne.reset();
    impl_->insertMany.reset();
    failWith(failure);
  }
}

bool ImportBatch::replace(std::int64_t id, const Reading& reading) {
  flush();  // the reading replaced may be one just added
  try {
    bindImported(impl_->update, reading, 1);
    impl_->update.bind(kImportedColumnCount + 1, id);
    impl_->update.run();
    return impl_->db.changes() > 0;
  } catch (const sql::Failure& failure) {
    impl_->update.reset();
    failWith(failure);
  }
}

void ImportBatch::commit() {
  flush();
  try {
    impl_->transaction.commit();
  } catch (const sql::Failure& failure) {
    failWith(failure);
  }
}

}  // namespace kov::history
