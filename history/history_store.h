#pragma once
// The history: every reading of every member, kept for good in an SQLite
// file beside kov.db2. The only place in the suite that holds SQL.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/log_entry.h"
#include "core/member.h"
#include "history/history_file.h"
#include "history/history_import.h"
#include "history/period.h"
#include "history/reading.h"

namespace kov::history {

// The history file's name in the data folder.
inline constexpr std::string_view kHistoryFileName = "kov-history.sqlite";
// The history file beside this kov.db2.
std::filesystem::path historyFileBeside(const std::filesystem::path& memberFile);

// A failure of the history, in words a user understands ("The history
// cannot be written: the disk is full").
class HistoryError : public std::runtime_error {
 public:
  explicit HistoryError(const std::string& what, bool mayBeDamage = false)
      : std::runtime_error(what), mayBeDamage_(mayBeDamage) {}
  // SQLite found the file damaged: worth a check before the next use.
  bool mayBeDamage() const { return mayBeDamage_; }

 private:
  bool mayBeDamage_;
};

// How a file the suite leaves as it is (planted, or not its own) is told:
// "History not used: kov-history.sqlite is another user's - have it removed".
inline constexpr const char* kRefusalLead = "History not used: ";

// How closely open() looks at the file (see history_check.h).
enum class Check : int;

// Who the readings belong to. The record number alone is not enough: a
// kov.db2 put in place of another may hold someone else under it.
struct MemberIdentity {
  int recordNumber = 0;
  std::string lastName;
  std::string firstName;
  char sex = ' ';
  bool operator==(const MemberIdentity&) const = default;
};
MemberIdentity identityOf(int recordNumber, const MemberRecord& record);

// What taking in a log did.
struct Recorded {
  int added = 0;         // new readings
  int corrected = 0;     // readings whose values changed
  bool complete = true;  // false: the time given ran out before the last member
  bool operator==(const Recorded&) const = default;
};

class HistoryStore {
 public:
  // Opens the history file, creating it (0666 less the umask) when there is
  // none. A file that is not a sound history is never written: it is moved
  // aside (see movedAside) and a new one is started. A file that another
  // user could have planted, or that holds what the suite did not make, is
  // left as it is. Throws HistoryError.
  static HistoryStore open(const std::filesystem::path& file);
  static HistoryStore open(const std::filesystem::path& file, Check check);
  ~HistoryStore();
  HistoryStore(HistoryStore&&) noexcept;
  HistoryStore& operator=(HistoryStore&&) noexcept;

  // Where a damaged history file was moved on opening, if it was.
  const std::optional<std::filesystem::path>& movedAside() const;

  // Takes in the member's log as it is now stored: an entry whose date is
  // new is a new reading; the same date in the same entry with other values
  // corrects that reading. Empty entries are no readings; nothing is ever
  // removed here. One transaction. Throws HistoryError.
  Recorded recordLog(const MemberIdentity& member, const LogTable& log);
  // Takes in every member of kov.db2 (its whole records, in file order),
  // quickly passing over logs it has taken in before. One transaction.
  // With `stopBy`, what is done by then is kept and the rest is left for
  // the next take-in (which passes over what this one did).
  Recorded takeInMembers(std::string_view wholeRecords,
                         std::optional<std::chrono::steady_clock::time_point> stopBy = std::nullopt);
  // The same for the members as the menu has read them, in file order.
  Recorded takeInMembers(const std::vector<MemberRecord>& members,
                         std::optional<std::chrono::steady_clock::time_point> stopBy = std::nullopt);
  // The hash (records_hash.h) of the records the last complete take-in
  // took in, or nothing when none has completed since the last rename.
  // `look` runs while the row is held: no other copy of the suite can
  // write the file then, so what it sees of the file is what the row is of.
  std::optional<std::int64_t> recordsTakenIn(const std::function<void()>& look = {}) const;
  // The file opened, as it was found before SQLite opened it.
  const FileIdentity& fileIdentity() const;

  // The member's readings, oldest first: those with a calendar date by
  // date (one day's readings without a time in the order of their log
  // entries, then those with a time by their time), then those
  // whose date is not a calendar date, in the order they were taken in.
  // With a period, only the readings it holds.
  std::vector<Reading> readings(const MemberIdentity& member, const Period& period = {}) const;
  // The same readings one by one as they are read, so that an export holds
  // no more than one of them at a time.
  void eachReading(const MemberIdentity& member, const std::function<void(const Reading&)>& use,
                   const Period& period = {}) const;

  // The member's readings as the History screen lists them, newest first,
  // a page at a time: each page is read through an index from the reading
  // it follows, whatever the length of the history. With a period, the
  // list holds only the readings in it (`from` must be one of them).
  std::size_t readingCount(const MemberIdentity& member, const Period& period = {}) const;
  // Where the member's reading stands in that list (0 the first), or
  // nothing when there is no such reading in it.
  std::optional<std::size_t> placeOf(const MemberIdentity& member, std::int64_t readingId,
                                     const Period& period = {}) const;
  // Up to `count` readings that follow `from` in the list (the first ones
  // without it).
  std::vector<Reading> readingsAfter(const MemberIdentity& member, const Reading* from, std::size_t count,
                                     const Period& period = {}) const;
  // Up to `count` readings that come before `from` in the list (the last
  // ones without it), in the list's order.
  std::vector<Reading> readingsBefore(const MemberIdentity& member, const Reading* from, std::size_t count,
                                      const Period& period = {}) const;
  // Removes one reading of the member (a typo); false when there is none
  // of that number. The log entry it came from does not bring it back
  // while it holds the same values.
  bool removeReading(const MemberIdentity& member, std::int64_t readingId);
  // Corrects one reading of the member (a typo, a date typed in the wrong
  // order): it takes the date, time of day, offset, note and values of
  // `edited` (its values in the units the reading is kept in). False when
  // there is no such reading. What its log entry or file brought is kept
  // beside it, so taking them in again unchanged never undoes the
  // correction; a later change of the entry in the log is merged sign by
  // sign, and where the two disagree both are kept as readings.
  bool updateReading(const MemberIdentity& member, std::int64_t readingId, const Reading& edited);
  // The member's details changed in the menu: the history goes with them
  // (joining any history already kept under the new details).
  void renameMember(const MemberIdentity& before, const MemberIdentity& after);
  // Starts bringing readings into the member's history from a file (the
  // member is added when the history has none of them yet). Nothing the
  // batch does is kept until it is committed. Throws HistoryError.
  ImportBatch beginImport(const MemberIdentity& member);

 private:
  struct Impl;
  explicit HistoryStore(std::unique_ptr<Impl> impl);
  // `whole`: the records' hash (records_hash.h), kept when all is taken in.
  Recorded takeIn(std::size_t count, const std::function<std::string_view(std::size_t)>& recordAt,
                  std::int64_t whole, std::optional<std::chrono::steady_clock::time_point> stopBy);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kov::history
