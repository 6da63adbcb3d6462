#include "history/ids_by_key.h"

namespace kov::history {

// The slot that holds `key`, or the empty one where it would go (open
// addressing, each key's first slot from a multiplicative hash).
std::size_t IdsByKey::slotOf(std::int64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at =
      static_cast<std::size_t>(static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ULL >> 20) & mask;
  while (slots_[at].id != 0 && slots_[at].key != key) at = (at + 1) & mask;
  return at;
}

std::optional<std::int64_t> IdsByKey::find(std::int64_t key) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[slotOf(key)];
  return slot.id == 0 ? std::nullopt : std::optional(slot.id);
}

void IdsByKey::emplace(std::int64_t key, std::int64_t id) {
  if ((used_ + 1) * 2 > slots_.size()) grow();
  Slot& slot = slots_[slotOf(key)];
  if (slot.id != 0) return;
  slot = {key, id};
  ++used_;
}

void IdsByKey::grow() {
  std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old)
    if (slot.id != 0) slots_[slotOf(slot.key)] = slot;
}

}  // namespace kov::history
