#include "history/history_store.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "history/calendar_day.h"
#include "history/edit_merge.h"
#include "history/history_check.h"
#include "history/history_file.h"
#include "history/history_schema.h"
#include "history/log_reading.h"
#include "history/reading_queries.h"
#include "history/reading_row.h"
#include "history/records_hash.h"
#include "history/sqlite_handle.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;

// Trimmed so that the padding of a record does not make a second member out of the same name.
std::string memberText(const std::string& name) {
  return trimmed(name);
}

// FNV-1a: the same bytes give the same number in every build.
std::int64_t logHash(std::string_view area) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : area) {
    // Without the cast, bytes above 127 would be sign-extended where char is signed and give
    // another number there.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return static_cast<std::int64_t>(hash);
}

[[noreturn]] void failWith(const std::string& doing, const std::string& reason) {
  throw HistoryError("The history cannot be " + doing + ": " + reason);
}

[[noreturn]] void failWith(const std::string& doing, const sql::Failure& failure) {
  throw HistoryError("The history cannot be " + doing + ": " + failure.what(),
                     sql::meansDamaged(failure.code()));
}

}  // namespace

fs::path historyFileBeside(const fs::path& memberFile) {
  return memberFile.parent_path() / std::string(kHistoryFileName);
}

// The record number counts from 1, as takeInMembers passes it; all four parts must match for a
// member to be found.
MemberIdentity identityOf(int recordNumber, const MemberRecord& record) {
  return {recordNumber, memberText(record.lastName()), memberText(record.firstName()), record.sexLetter()};
}

namespace {

// The signs' columns, and what an edited reading's log entry brought.
constexpr const char* kSignColumns = "age, weight, pulse, systolic, diastolic, cholesterol, triglyceride";
constexpr const char* kBroughtColumns =
    "brought_age, brought_weight, brought_pulse, brought_systolic, brought_diastolic, brought_cholesterol, "
    "brought_triglyceride";

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text += part;
  return text;
}

}  // namespace

// The statements the take-in runs for member after member, prepared once.
struct Statements {
  explicit Statements(sql::Connection& db)
      : findMember(
            db,
            "SELECT id FROM member WHERE record_number = ? AND last_name = ? AND first_name = ? AND sex = ?"),
        addMember(db, "INSERT INTO member (record_number, last_name, first_name, sex) VALUES (?, ?, ?, ?)"),
        findReading(db, joined({"SELECT id, ", kSignColumns,
                                " FROM reading WHERE member_id = ? AND entry = ? AND date = ? AND edited = 0",
                                " ORDER BY id DESC LIMIT 1"})
                            .c_str()),
        findEdited(db, joined({"SELECT id, ", kBroughtColumns, ", ", kSignColumns,
                               " FROM reading WHERE member_id = ? AND entry = ? AND brought_date = ?",
                               " ORDER BY id DESC LIMIT 1"})
                           .c_str()),
        findCaughtUp(
            db,
            joined({"SELECT id FROM reading WHERE member_id = ? AND entry = ? AND date = ? AND edited = 1",
                    " AND (", kSignColumns, ") = (?, ?, ?, ?, ?, ?, ?) ORDER BY id DESC LIMIT 1"})
                .c_str()),
        addReading(
            db,
            "INSERT INTO reading (member_id, entry, date, calendar, age, weight, pulse, systolic, diastolic, "
            "cholesterol, triglyceride) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        correctReading(db, joined({"UPDATE reading SET (", kSignColumns,
                                   ") = (?, ?, ?, ?, ?, ?, ?), removed = 0 WHERE id = ?"})
                               .c_str()),
        correctEdited(db, joined({"UPDATE reading SET (", kSignColumns, ", ", kBroughtColumns,
                                  ") = (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?), removed = 0 WHERE id = ?"})
                              .c_str()),
        rebring(db, joined({"UPDATE reading SET (brought_date, ", kBroughtColumns, ") = (date, ",
                            kSignColumns, ") WHERE id = ?"})
                        .c_str()),
        setLogHash(db, "UPDATE member SET log_hash = ? WHERE id = ?") {}
  sql::Statement findMember;
  sql::Statement addMember;
  sql::Statement findReading;
  sql::Statement findEdited;
  sql::Statement findCaughtUp;
  sql::Statement addReading;
  sql::Statement correctReading;
  sql::Statement correctEdited;
  sql::Statement rebring;
  sql::Statement setLogHash;
};

// The reading of the member that a log entry's date picks: the latest of
// that entry and date, the date of an edited one being what the log gave.
struct Picked {
  std::int64_t id = 0;
  bool edited = false;
  SignTexts brought;  // what the log last brought
  SignTexts now;      // what the reading holds
};

struct HistoryStore::Impl {
  explicit Impl(const fs::path& file) : db(file) { schema::configure(db); }
  sql::Connection db;
  std::optional<fs::path> movedAside;
  FileIdentity identity;  // the file opened, as prepareHistoryFile found it
  // After db: finalized before it is closed.
  std::unique_ptr<Statements> prepared;

  Statements& statements() {
    if (!prepared) prepared = std::make_unique<Statements>(db);
    return *prepared;
  }
  std::optional<std::int64_t> memberId(const MemberIdentity& member);
  std::int64_t addMember(const MemberIdentity& member);
  Recorded record(std::int64_t id, bool known, const LogTable& log);
  std::optional<Picked> pick(std::int64_t member, int entry, const Reading& fromLog);
  bool caughtUp(std::int64_t member, int entry, const Reading& fromLog);
  void add(std::int64_t member, int entry, const Reading& fromLog);
  void setLogHash(std::int64_t id, std::string_view area);
};

std::optional<std::int64_t> HistoryStore::Impl::memberId(const MemberIdentity& member) {
  sql::Statement& find = statements().findMember;
  find.bind(1, member.recordNumber).bind(2, member.lastName).bind(3, member.firstName);
  find.bind(4, std::string_view(&member.sex, 1));
  std::optional<std::int64_t> id;
  if (find.step()) id = find.integer(0);
  // A statement must be reset before it can be bound again, and the id has to be read before that.
  find.reset();
  return id;
}

std::int64_t HistoryStore::Impl::addMember(const MemberIdentity& member) {
  sql::Statement& add = statements().addMember;
  add.bind(1, member.recordNumber).bind(2, member.lastName).bind(3, member.firstName);
  add.bind(4, std::string_view(&member.sex, 1));
  add.run();
  return db.lastInsertId();
}

std::optional<Picked> HistoryStore::Impl::pick(std::int64_t member, int entry, const Reading& fromLog) {
  Statements& s = statements();
  std::optional<Picked> picked;
  s.findReading.bind(1, member).bind(2, entry).bind(3, fromLog.date);
  if (s.findReading.step()) {
    picked = Picked{s.findReading.integer(0), false, {}, {}};
    for (std::size_t n = 0; n < kSignCount; ++n) picked->now[n] = s.findReading.text(static_cast<int>(n) + 1);
    picked->brought = picked->now;
  }
  s.findReading.reset();
  s.findEdited.bind(1, member).bind(2, entry).bind(3, fromLog.date);
  if (s.findEdited.step() && (!picked || s.findEdited.integer(0) > picked->id)) {
    picked = Picked{s.findEdited.integer(0), true, {}, {}};
    for (std::size_t n = 0; n < kSignCount; ++n) {
      picked->brought[n] = s.findEdited.text(static_cast<int>(n) + 1);
      picked->now[n] = s.findEdited.text(static_cast<int>(n + kSignCount) + 1);
    }
  }
  s.findEdited.reset();
  return picked;
}

// An entry the member changed in the log just as the reading was corrected
// here: it brings that reading, no new one.
bool HistoryStore::Impl::caughtUp(std::int64_t member, int entry, const Reading& fromLog) {
  Statements& s = statements();
  s.findCaughtUp.bind(1, member).bind(2, entry).bind(3, fromLog.date);
  for (std::size_t n = 0; n < kSignCount; ++n) s.findCaughtUp.bind(static_cast<int>(n) + 4, fromLog.text[n]);
  const std::optional<std::int64_t> id =
      s.findCaughtUp.step() ? std::optional(s.findCaughtUp.integer(0)) : std::nullopt;
  s.findCaughtUp.reset();
  if (!id) return false;
  s.rebring.bind(1, *id);
  s.rebring.run();
  return true;
}

void HistoryStore::Impl::add(std::int64_t member, int entry, const Reading& fromLog) {
  Statements& s = statements();
  s.addReading.bind(1, member).bind(2, entry).bind(3, fromLog.date).bind(4, fromLog.calendarDate ? 1 : 0);
  for (std::size_t n = 0; n < kSignCount; ++n) s.addReading.bind(static_cast<int>(n) + 5, fromLog.text[n]);
  s.addReading.run();
}

// The rules of what a saved log adds: per entry, its date picks the reading
// (a new date, a new reading; the same date, the same reading, corrected
// when its values differ). Nothing is removed. A reading corrected on the
// History screen is compared with what its entry brought before: while the
// entry is unchanged the correction stands, as a removal does.
Recorded HistoryStore::Impl::record(std::int64_t id, bool known, const LogTable& log) {
  Statements& s = statements();
  Recorded done;
  for (int k = 1; k <= kLogEntryCount; ++k) {
    const std::optional<Reading> reading = readingOf(log.entry(k));
    if (!reading) continue;
    const std::optional<Picked> picked = known ? pick(id, k, *reading) : std::nullopt;
    if (!picked) {
      if (known && caughtUp(id, k, *reading)) continue;
      add(id, k, *reading);
      ++done.added;
      continue;
    }
    // A removed or edited reading stays as it is while the log shows it unchanged.
    if (picked->brought == reading->text) continue;
    if (!picked->edited) {
      for (std::size_t n = 0; n < kSignCount; ++n)
        s.correctReading.bind(static_cast<int>(n) + 1, reading->text[n]);
      s.correctReading.bind(8, picked->id);
      s.correctReading.run();
      ++done.corrected;
      continue;
    }
    const std::optional<SignTexts> merged = mergedEdit(picked->brought, picked->now, reading->text);
    if (!merged) {
      // The log and the History screen changed one sign two ways: both stay.
      add(id, k, *reading);
      ++done.added;
      continue;
    }
    for (std::size_t n = 0; n < kSignCount; ++n) {
      s.correctEdited.bind(static_cast<int>(n) + 1, (*merged)[n]);
      s.correctEdited.bind(static_cast<int>(n + kSignCount) + 1, reading->text[n]);
    }
    s.correctEdited.bind(2 * static_cast<int>(kSignCount) + 1, picked->id);
    s.correctEdited.run();
    ++done.corrected;
  }
  return done;
}

void HistoryStore::Impl::setLogHash(std::int64_t id, std::string_view area) {
  sql::Statement& set = statements().setLogHash;
  set.bind(1, logHash(area)).bind(2, id);
  set.run();
}

HistoryStore HistoryStore::open(const fs::path& file) {
  return open(file, Check::Cheap);
}

HistoryStore HistoryStore::open(const fs::path& file, Check check) {
  std::optional<fs::path> movedAside;
  // A second round only after a damaged file was moved aside.
  for (int round = 0; round < 3; ++round) {
    const PreparedFile prepared = prepareHistoryFile(file);
    if (prepared.notADatabase) {
      movedAside = moveAsideDamaged(prepared.path, prepared.identity);
      continue;
    }
    using schema::FileState;
    FileState state = FileState::Damaged;
    std::unique_ptr<Impl> impl;
    try {
      impl = std::make_unique<Impl>(prepared.path);
      // SQLite rolls a journal back on the first read; what it restored is
      // checked in full before anything is trusted.
      state = schema::inspect(impl->db, prepared.hotJournal ? Check::Full : check);
      if (state == FileState::Newer) {
        failWith("opened", "it was made by a newer version of the suite");
      }
      if (state != FileState::Damaged) {
        // Only what the suite makes at the file's version may be in it.
        if (const auto foreign = foreignObject(impl->db)) {
          throw HistoryError(std::string(kRefusalLead) + file.filename().string() + " " + *foreign);
        }
        schema::migrate(impl->db);
        impl->movedAside = movedAside;
        impl->identity = prepared.identity;
        return HistoryStore(std::move(impl));
      }
    } catch (const sql::Failure& failure) {
      if (!sql::meansDamaged(failure.code())) {
        impl.reset();
        removeUnstarted(prepared);
        failWith("opened", failure.what());
      }
    } catch (const HistoryError&) {
      impl.reset();
      removeUnstarted(prepared);
      throw;
    }
    impl.reset();
    movedAside = moveAsideDamaged(prepared.path, prepared.identity);
  }
  failWith("opened", "a new history file could not be started");
}

HistoryStore::HistoryStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, as unique_ptr needs it to be for destroying it.
HistoryStore::~HistoryStore() = default;
HistoryStore::HistoryStore(HistoryStore&&) noexcept = default;
HistoryStore& HistoryStore::operator=(HistoryStore&&) noexcept = default;

const std::optional<fs::path>& HistoryStore::movedAside() const {
  return impl_->movedAside;
}

Recorded HistoryStore::recordLog(const MemberIdentity& member, const LogTable& log) {
  try {
    sql::Transaction transaction(impl_->db);
    const std::optional<std::int64_t> known = impl_->memberId(member);
    const std::int64_t id = known ? *known : impl_->addMember(member);
    const Recorded done = impl_->record(id, known.has_value(), log);
    impl_->setLogHash(id, log.logArea());
    transaction.commit();
    return done;
  } catch (const sql::Failure& failure) {
    failWith("written", failure);
  }
}

Recorded HistoryStore::takeInMembers(std::string_view wholeRecords,
                                     std::optional<std::chrono::steady_clock::time_point> stopBy) {
  return takeIn(
      wholeRecords.size() / MemberRecord::kSize,
      [&](std::size_t n) { return wholeRecords.substr(n * MemberRecord::kSize, MemberRecord::kSize); },
      recordsHash(wholeRecords), stopBy);
}

Recorded HistoryStore::takeInMembers(const std::vector<MemberRecord>& members,
                                     std::optional<std::chrono::steady_clock::time_point> stopBy) {
  return takeIn(
      members.size(), [&](std::size_t n) { return members[n].byteView(); }, recordsHash(members), stopBy);
}

std::optional<std::int64_t> HistoryStore::recordsTakenIn(const std::function<void()>& look) const {
  try {
    // A read transaction: its shared lock keeps every other copy from
    // writing the file until it ends, so `look` sees the file the row is of.
    impl_->db.execute("BEGIN");
    struct End {
      sql::Connection& db;
      ~End() { sqlite3_exec(db.handle(), "COMMIT", nullptr, nullptr, nullptr); }
    } end{impl_->db};
    sql::Statement last(impl_->db, "SELECT records_hash FROM taken_in WHERE id = 1");
    const std::optional<std::int64_t> row = last.step() ? std::optional(last.integer(0)) : std::nullopt;
    if (look) look();
    return row;
  } catch (const sql::Failure& failure) {
    failWith("read", failure);
  }
}

const FileIdentity& HistoryStore::fileIdentity() const {
  return impl_->identity;
}

Recorded HistoryStore::takeIn(std::size_t count, const std::function<std::string_view(std::size_t)>& recordAt,
                              std::int64_t whole,
                              std::optional<std::chrono::steady_clock::time_point> stopBy) {
  try {
    {
      sql::Statement last(impl_->db, "SELECT records_hash FROM taken_in WHERE id = 1");
      if (last.step() && last.integer(0) == whole) return {};
    }
    sql::Transaction transaction(impl_->db);
    // What was taken in before, read once: a log seen before is passed over
    // without a query of its own.
    struct Known {
      std::int64_t id;
      std::optional<std::int64_t> hash;
    };
    std::unordered_map<std::string, Known> known;
    auto keyOf = [](const MemberIdentity& m) {
      std::string key = std::to_string(m.recordNumber);
      key += '\0';
      key += m.lastName;
      key += '\0';
      key += m.firstName;
      key += '\0';
      key += m.sex;
      return key;
    };
    {
      sql::Statement all(impl_->db,
                         "SELECT id, record_number, last_name, first_name, sex, log_hash FROM member");
      while (all.step()) {
        const std::string sex = all.text(4);
        const MemberIdentity m{static_cast<int>(all.integer(1)), all.text(2), all.text(3),
                               sex.empty() ? ' ' : sex[0]};
        known.emplace(keyOf(m),
                      Known{all.integer(0), all.isNull(5) ? std::nullopt : std::optional(all.integer(5))});
      }
    }
    Recorded done;
    for (std::size_t n = 0; n < count; ++n) {
      const std::string_view bytes = recordAt(n);
      const std::string_view area = bytes.substr(MemberRecord::kLogAreaOffset, MemberRecord::kLogAreaSize);
      // Only the months decide whether an entry is empty.
      bool any = false;
      for (std::size_t k = 0; k < kLogEntryCount && !any; ++k)
        any = area.substr(k * LogEntry::kSize, 2) != "  ";
      if (!any) continue;  // nothing to keep: no row for this member yet
      const MemberRecord record = MemberRecord::fromBytes(bytes);
      const MemberIdentity member = identityOf(static_cast<int>(n) + 1, record);
      const auto it = known.find(keyOf(member));
      const std::int64_t hash = logHash(area);
      if (it != known.end() && it->second.hash == hash) continue;
      const LogTable log = LogTable::fromLogArea(area);
      const std::int64_t id = it != known.end() ? it->second.id : impl_->addMember(member);
      const Recorded one = impl_->record(id, it != known.end(), log);
      impl_->setLogHash(id, area);
      done.added += one.added;
      done.corrected += one.corrected;
      if (stopBy && n + 1 < count && std::chrono::steady_clock::now() >= *stopBy) {
        done.complete = false;
        break;
      }
    }
    if (done.complete) {
      sql::Statement keep(impl_->db, "INSERT OR REPLACE INTO taken_in (id, records_hash) VALUES (1, ?)");
      keep.bind(1, whole);
      keep.run();
    }
    transaction.commit();
    return done;
  } catch (const sql::Failure& failure) {
    failWith("written", failure);
  }
}

namespace {

// The dated readings' order, oldest first: the terms of the index
// reading_in_list after its member, removed and calendar.
constexpr const char* kDatedKey[] = {"date", "ifnull(time, '')", "entry", "id"};

// The terms joined, each followed by `each` (" DESC" for newest first).
std::string datedKey(std::string_view each = "") {
  std::string key;
  for (const char* term : kDatedKey) key += (key.empty() ? "" : ", ") + std::string(term) + std::string(each);
  return key;
}

}  // namespace

namespace {

// The period's ends as the queries bind them.
std::string firstDayOf(const Period& period) {
  return period.from() ? isoText(*period.from()) : queries::kOpenStart;
}
std::string lastDayOf(const Period& period) {
  return period.to() ? isoText(*period.to()) : queries::kOpenEnd;
}

}  // namespace

void HistoryStore::eachReading(const MemberIdentity& member, const std::function<void(const Reading&)>& use,
                               const Period& period) const {
  try {
    const std::optional<std::int64_t> id = impl_->memberId(member);
    if (!id) return;
    // Each page is read once: the scan keeps few of them in memory.
    const std::int64_t cacheSize = impl_->db.number("PRAGMA cache_size");
    impl_->db.execute("PRAGMA cache_size = -1000");
    struct CacheBack {
      sql::Connection& db;
      std::string size;
      ~CacheBack() {
        sqlite3_exec(db.handle(), ("PRAGMA cache_size = " + size).c_str(), nullptr, nullptr, nullptr);
      }
    } cacheBack{impl_->db, std::to_string(cacheSize)};
    // The list's order read from its end, through the index: no sort. A
    // period holds dated readings only.
    const bool inPeriod = !period.whole();
    const std::string dated = std::string("calendar = 1") + (inPeriod ? " AND date >= ? AND date <= ?" : "") +
                              " ORDER BY " + datedKey();
    for (const std::string& part : {dated, std::string("calendar = 0 ORDER BY id")}) {
      if (inPeriod && part != dated) break;
      const std::string query = std::string("SELECT ") + kReadingColumns +
                                " FROM reading WHERE member_id = ? AND removed = 0 AND " + part;
      sql::Statement select(impl_->db, query.c_str());
      select.bind(1, *id);
      if (inPeriod) select.bind(2, firstDayOf(period)).bind(3, lastDayOf(period));
      while (select.step()) {
        const Reading reading = readingAt(select);
        // A date kept as a calendar date that none is would be charted as
        // some other day; the history says which one it cannot read.
        if (reading.calendarDate && !calendarDay(reading.date))
          failWith("read", "it holds \"" + reading.date + "\", which is no calendar date");
        use(reading);
      }
    }
  } catch (const sql::Failure& failure) {
    failWith("read", failure);
  }
}

std::vector<Reading> HistoryStore::readings(const MemberIdentity& member, const Period& period) const {
  std::vector<Reading> readings;
  eachReading(
      member, [&](const Reading& reading) { readings.push_back(reading); }, period);
  return readings;
}

bool HistoryStore::removeReading(const MemberIdentity& member, std::int64_t readingId) {
  try {
    sql::Transaction transaction(impl_->db);
    const std::optional<std::int64_t> id = impl_->memberId(member);
    if (!id) return false;
    sql::Statement remove(impl_->db,
                          "UPDATE reading SET removed = 1 WHERE id = ? AND member_id = ? AND removed = 0");
    remove.bind(1, readingId).bind(2, *id);
    remove.run();
    const bool removed = impl_->db.changes() > 0;
    transaction.commit();
    return removed;
  } catch (const sql::Failure& failure) {
    failWith("written", failure);
  }
}

bool HistoryStore::updateReading(const MemberIdentity& member, std::int64_t readingId,
                                 const Reading& edited) {
  try {
    sql::Transaction transaction(impl_->db);
    const std::optional<std::int64_t> id = impl_->memberId(member);
    if (!id) return false;
    // What the log entry or file brought is kept at the first correction
    // and stays what later take-ins compare with.
    sql::Statement keep(impl_->db, joined({"UPDATE reading SET edited = 1, (brought_date, brought_time, ",
                                           kBroughtColumns, ") = (date, time, ", kSignColumns,
                                           ") WHERE id = ? AND member_id = ? AND removed = 0 AND edited = 0"})
                                       .c_str());
    keep.bind(1, readingId).bind(2, *id);
    keep.run();
    sql::Statement update(
        impl_->db, joined({"UPDATE reading SET (date, calendar, time, utc_offset, note, ", kSignColumns,
                           ", weight_unit, cholesterol_unit, triglyceride_unit) = "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                           "WHERE id = ? AND member_id = ? AND removed = 0 AND edited = 1"})
                       .c_str());
    update.bind(1, edited.date).bind(2, calendarDay(edited.date) ? 1 : 0);
    if (!edited.time.empty()) {
      update.bind(3, edited.time);
      if (edited.utcOffsetMinutes) update.bind(4, std::int64_t{*edited.utcOffsetMinutes});
    }
    update.bind(5, edited.note);
    for (std::size_t n = 0; n < kSignCount; ++n) update.bind(static_cast<int>(n) + 6, edited.text[n]);
    // A value typed in another unit keeps it (an imported reading only:
    // the log's readings hold none); none is the sign's own.
    int column = 13;
    for (const Sign sign : kSignsWithUnit) {
      if (!edited.unitOf(sign).empty()) update.bind(column, edited.unitOf(sign));
      ++column;
    }
    update.bind(16, readingId).bind(17, *id);
    update.run();
    const bool updated = impl_->db.changes() > 0;
    transaction.commit();
    return updated;
  } catch (const sql::Failure& failure) {
    failWith("written", failure);
  }
}

ImportBatch HistoryStore::beginImport(const MemberIdentity& member) {
  return ImportBatch(impl_->db, member);
}

void HistoryStore::renameMember(const MemberIdentity& before, const MemberIdentity& after) {
  if (before == after) return;
  try {
    sql::Transaction transaction(impl_->db);
    const std::optional<std::int64_t> from = impl_->memberId(before);
    if (!from) return;
    // The member's logs are looked at afresh whatever kov.db2 holds.
    impl_->db.execute("DELETE FROM taken_in");
    if (const std::optional<std::int64_t> into = impl_->memberId(after)) {
      sql::Statement move(impl_->db, "UPDATE reading SET member_id = ? WHERE member_id = ?");
      move.bind(1, *into).bind(2, *from);
      move.run();
      sql::Statement drop(impl_->db, "DELETE FROM member WHERE id = ?");
      drop.bind(1, *from);
      drop.run();
      // Its log is looked at afresh at the next take-in.
      sql::Statement forget(impl_->db, "UPDATE member SET log_hash = NULL WHERE id = ?");
      forget.bind(1, *into);
      forget.run();
    } else {
      sql::Statement rename(
          impl_->db,
          "UPDATE member SET record_number = ?, last_name = ?, first_name = ?, sex = ? WHERE id = ?");
      rename.bind(1, after.recordNumber).bind(2, after.lastName).bind(3, after.firstName);
      rename.bind(4, std::string_view(&after.sex, 1)).bind(5, *from);
      rename.run();
    }
    transaction.commit();
  } catch (const sql::Failure& failure) {
    failWith("written", failure);
  }
}

namespace queries {

// The undated are few (typing slips), so their part is sorted as read.
std::string pageQuery(Part part, Way way, bool fromReading, bool inPeriod) {
  std::string query = std::string("SELECT ") + kReadingColumns +
                      " FROM reading WHERE member_id = ? AND removed = 0 AND calendar = ";
  const bool down = way == Way::Down;
  if (part == Part::Undated) {
    query += "0";
    if (fromReading) query += down ? " AND +id < ?" : " AND +id > ?";
    query += down ? " ORDER BY id DESC" : " ORDER BY id";
  } else {
    query += "1";
    // Within a period the index is searched between two days: the
    // period's ends, or, on the side of the reading a page follows (which
    // is in the period), that reading's day.
    if (inPeriod) query += " AND date >= ? AND date <= ?";
    if (fromReading) query += " AND (" + datedKey() + (down ? ") < (?, ?, ?, ?)" : ") > (?, ?, ?, ?)");
    query += " ORDER BY " + datedKey(down ? " DESC" : "");
  }
  return query + " LIMIT ?";
}

std::string countQuery(bool inPeriod) {
  return std::string("SELECT count(*) FROM reading WHERE member_id = ? AND removed = 0") +
         (inPeriod ? " AND calendar = 1 AND date >= ? AND date <= ?" : "");
}

}  // namespace queries

namespace {

using queries::Part;
using queries::Way;

void readPart(sql::Connection& db, std::int64_t memberId, Part part, Way way, const Reading* from,
              std::size_t count, const Period& period, std::vector<Reading>& into) {
  if (count == 0) return;
  const bool inPeriod = !period.whole();
  // A period holds dated readings only.
  if (inPeriod && part == Part::Undated) return;
  sql::Statement select(db, queries::pageQuery(part, way, from != nullptr, inPeriod).c_str());
  select.bind(1, memberId);
  int next = 2;
  if (from && part == Part::Undated) select.bind(next++, from->id);
  if (inPeriod) {
    select.bind(next, from && way == Way::Up ? from->date : firstDayOf(period));
    select.bind(next + 1, from && way == Way::Down ? from->date : lastDayOf(period));
    next += 2;
  }
  if (from && part == Part::Dated) {
    select.bind(next, from->date).bind(next + 1, from->time).bind(next + 2, from->entry);
    select.bind(next + 3, from->id);
    next += 4;
  }
  select.bind(next, static_cast<std::int64_t>(count));
  while (select.step()) into.push_back(readingAt(select));
}

}  // namespace

std::size_t HistoryStore::readingCount(const MemberIdentity& member, const Period& period) const {
  try {
    const std::optional<std::int64_t> id = impl_->memberId(member);
    if (!id) return 0;
    sql::Statement count(impl_->db, queries::countQuery(!period.whole()).c_str());
    count.bind(1, *id);
    if (!period.whole()) count.bind(2, firstDayOf(period)).bind(3, lastDayOf(period));
    return count.step() ? static_cast<std::size_t>(count.integer(0)) : 0;
  } catch (const sql::Failure& failure) {
    failWith("read", failure);
  }
}

std::optional<std::size_t> HistoryStore::placeOf(const MemberIdentity& member, std::int64_t readingId,
                                                 const Period& period) const {
  try {
    const std::optional<std::int64_t> id = impl_->memberId(member);
    if (!id) return std::nullopt;
    sql::Statement find(impl_->db,
                        "SELECT calendar, date, ifnull(time, ''), entry FROM reading "
                        "WHERE id = ? AND member_id = ? AND removed = 0");
    find.bind(1, readingId).bind(2, *id);
    if (!find.step()) return std::nullopt;
    const bool dated = find.integer(0) != 0;
    if (!period.whole() && !(dated && period.holdsDay(find.text(1)))) return std::nullopt;
    // Before it in the list: the newer undated ones, or the undated ones (in
    // the whole history) and the dated ones after it in the dated order.
    const std::string undatedBefore =
        period.whole()
            ? "(SELECT count(*) FROM reading WHERE member_id = ?1 AND removed = 0 AND calendar = 0)"
            : "0";
    const std::string query =
        dated ? "SELECT " + undatedBefore +
                    " + (SELECT count(*) FROM reading WHERE member_id = ?1 AND removed = 0 AND calendar = 1 "
                    "AND date BETWEEN ?6 AND ?7 AND (" +
                    datedKey() + ") > (?2, ?3, ?4, ?5))"
              : "SELECT count(*) FROM reading WHERE member_id = ?1 AND removed = 0 AND calendar = 0 AND id > "
                "?5";
    sql::Statement count(impl_->db, query.c_str());
    count.bind(1, *id).bind(5, readingId);
    if (dated)
      count.bind(2, find.text(1))
          .bind(3, find.text(2))
          .bind(4, find.integer(3))
          .bind(6, firstDayOf(period))
          .bind(7, lastDayOf(period));
    return count.step() ? std::optional(static_cast<std::size_t>(count.integer(0))) : std::nullopt;
  } catch (const sql::Failure& failure) {
    failWith("read", failure);
  }
}

std::vector<Reading> HistoryStore::readingsAfter(const MemberIdentity& member, const Reading* from,
                                                 std::size_t count, const Period& period) const {
  try {
    std::vector<Reading> page;
    const std::optional<std::int64_t> id = impl_->memberId(member);
    if (!id) return page;
    if (!from || !from->calendarDate)
      readPart(impl_->db, *id, Part::Undated, Way::Down, from, count, period, page);
    const Reading* datedFrom = from && from->calendarDate ? from : nullptr;
    readPart(impl_->db, *id, Part::Dated, Way::Down, datedFrom, count - page.size(), period, page);
    return page;
  } catch (const sql::Failure& failure) {
    failWith("read", failure);
  }
}

std::vector<Reading> HistoryStore::readingsBefore(const MemberIdentity& member, const Reading* from,
                                                  std::size_t count, const Period& period) const {
  try {
    std::vector<Reading> page;
    const std::optional<std::int64_t> id = impl_->memberId(member);
    if (!id) return page;
    if (!from || from->calendarDate)
      readPart(impl_->db, *id, Part::Dated, Way::Up, from, count, period, page);
    const Reading* undatedFrom = from && !from->calendarDate ? from : nullptr;
    readPart(impl_->db, *id, Part::Undated, Way::Up, undatedFrom, count - page.size(), period, page);
    std::reverse(page.begin(), page.end());
    return page;
  } catch (const sql::Failure& failure) {
    failWith("read", failure);
  }
}

}  // namespace kov::history
