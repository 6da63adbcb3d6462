#pragma once
// Reading ids by a number key, in one flat table: an import of many rows
// looks each one up, and a table of nodes would cost a cache miss or two
// for every look.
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
  std::size_t slotOf(std::int64_t key) const;
  void grow();

  std::vector<Slot> slots_;  // a power of two of them, at most half full
  std::size_t used_ = 0;
};

}  // namespace kov::history
