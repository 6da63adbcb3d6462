#include "history/ids_by_key.h"

#include <algorithm>

namespace kov::history {

std::optional<std::int64_t> IdsByKey::find(std::int64_t key) const {
  if (std::optional<std::int64_t> id = findInRun(key)) return id;
  return findHashed(key);
}

void IdsByKey::emplace(std::int64_t key, std::int64_t id) {
  if (find(key)) return;
  if (run_.empty() || key > run_.back().key) {
    run_.push_back({key, id});
    return;
  }
  if ((used_ + 1) * 2 > slots_.size()) grow();
  slots_[slotOf(key)] = {key, id};
  lowestHashed_ = used_ == 0 ? key : std::min(lowestHashed_, key);
  highestHashed_ = used_ == 0 ? key : std::max(highestHashed_, key);
  ++used_;
}

std::optional<std::int64_t> IdsByKey::findInRun(std::int64_t key) const {
  if (run_.empty() || key < run_.front().key || key > run_.back().key) return std::nullopt;
  const auto at = std::lower_bound(run_.begin(), run_.end(), key,
                                   [](const Slot& slot, std::int64_t k) { return slot.key < k; });
  return at->key == key ? std::optional(at->id) : std::nullopt;
}

std::optional<std::int64_t> IdsByKey::findHashed(std::int64_t key) const {
  if (used_ == 0 || key < lowestHashed_ || key > highestHashed_) return std::nullopt;
  const Slot& slot = slots_[slotOf(key)];
  return slot.id == 0 ? std::nullopt : std::optional(slot.id);
}

// The slot that holds `key`, or the empty one where it would go (open
// addressing, each key's first slot from a multiplicative hash).
std::size_t IdsByKey::slotOf(std::int64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at =
      static_cast<std::size_t>(static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL >> 20) & mask;
  while (slots_[at].id != 0 && slots_[at].key != key) at = (at + 1) & mask;
  return at;
}

void IdsByKey::grow() {
  std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old)
    if (slot.id != 0) slots_[slotOf(slot.key)] = slot;
}

}  // namespace kov::history
