#pragma once
// Readings brought into a member's history from a file: matched against
// what is kept and stored, all in one transaction that leaves the history
// as it was unless it is committed.
#include <cstdint>
#include <memory>
#include <optional>

#include "history/reading.h"

namespace kov::history {

namespace sql {
class Connection;
}
struct MemberIdentity;

class ImportBatch {
 public:
  ~ImportBatch();  // rolls back what was not committed
  ImportBatch(ImportBatch&&) noexcept;
  ImportBatch& operator=(ImportBatch&&) = delete;

  // The kept reading of the member that `reading` is: the same date and
  // time, or, for a reading without a time, the same date and values (in
  // the signs' own units). Removed readings count, so a removed reading
  // stays away; a reading corrected on the History screen is matched by
  // what its file brought as well, so its old values never come back as a
  // reading of their own; a reading this batch added matches a later row that is
  // the same, so a row that stands twice in a file is stored once.
  std::optional<std::int64_t> match(const Reading& reading);
  // Stores an imported reading (its date a calendar date, its source set):
  // a few at a time, all by the time the batch is committed or a reading
  // replaced.
  void add(const Reading& reading);
  // The kept reading `id` takes the values, time, note and source of
  // `reading`; false for a reading corrected on the History screen, which
  // keeps the member's correction.
  bool replace(std::int64_t id, const Reading& reading);
  // Everything added and replaced is kept for good.
  void commit();
  // Throw HistoryError.

 private:
  friend class HistoryStore;
  ImportBatch(sql::Connection& db, const MemberIdentity& member);
  void flush();  // stores the readings added and not yet stored
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kov::history
