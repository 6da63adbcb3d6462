#pragma once
// Reading ids by a number key, for an import that looks up every row: the
// keys that come in rising order (a file kept by date) stand in a sorted
// run, so that a look at a key past its end costs nothing; the others in a
// flat hash table.
#include <cstdint>
#include <optional>
#include <vector>

namespace kov::history {

class IdsByKey {
 public:
  // The id kept for `key`, if any.
  std::optional<std::int64_t> find(std::int64_t key) const;
  // Keeps `id` (never 0) for `key`, unless one is kept for it already.
  void emplace(std::int64_t key, std::int64_t id);

 private:
  struct Slot {
    std::int64_t key = 0;
    std::int64_t id = 0;  // 0: an empty slot
  };
  std::optional<std::int64_t> findInRun(std::int64_t key) const;
  std::optional<std::int64_t> findHashed(std::int64_t key) const;
  std::size_t slotOf(std::int64_t key) const;
  void grow();

  std::vector<Slot> run_;    // rising keys
  std::vector<Slot> slots_;  // a power of two of them, at most half full
  std::size_t used_ = 0;
  std::int64_t lowestHashed_ = 0, highestHashed_ = 0;
};

}  // namespace kov::history
