#include "menu/reading_window.h"

#include <algorithm>
#include <iterator>

namespace kov {

using history::Reading;

void ReadingWindow::show(const history::HistoryStore& store, const history::MemberIdentity& member,
                         std::size_t top, std::size_t lines, std::size_t count,
                         const history::Period& period) {
  const std::size_t end = std::min(top + lines, count);
  if (end <= top) {
    held_.clear();
    return;
  }
  const std::size_t heldEnd = first_ + held_.size();
  if (!held_.empty() && top >= first_ && end <= heldEnd) return;
  if (!held_.empty() && top >= first_ && top <= heldEnd) {
    const std::vector<Reading> more = store.readingsAfter(member, &held_.back(), end - heldEnd, period);
    held_.insert(held_.end(), more.begin(), more.end());
  } else if (!held_.empty() && top < first_ && end >= first_) {
    const std::vector<Reading> more = store.readingsBefore(member, &held_.front(), first_ - top, period);
    held_.insert(held_.begin(), more.begin(), more.end());
    first_ -= std::min(first_, more.size());
  } else if (end == count) {
    held_ = store.readingsBefore(member, nullptr, end - top, period);
    first_ = count - held_.size();
  } else {
    // Far from what is held and from either end (after a removal): read
    // down from the first reading.
    held_ = store.readingsAfter(member, nullptr, end, period);
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(std::min(top, held_.size())));
    first_ = top;
  }
  keepNear(top, lines);
}

// A few pages either side of the lines shown stay held; the rest go.
void ReadingWindow::keepNear(std::size_t top, std::size_t lines) {
  const std::size_t from = top > 2 * lines ? top - 2 * lines : 0;
  if (from > first_) {
    const std::size_t gone = std::min(from - first_, held_.size());
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(gone));
    first_ += gone;
  }
  const std::size_t last = top + 3 * lines;
  const std::size_t keep = last > first_ ? last - first_ : 0;
  if (held_.size() > keep) held_.resize(keep);
}

const Reading* ReadingWindow::at(std::size_t index) const {
  if (index < first_ || index >= first_ + held_.size()) return nullptr;
  return &held_[index - first_];
}

void ReadingWindow::drop(std::size_t index) {
  if (index < first_) {
    // Everything held moves up one place; which reading left is not known.
    held_.clear();
    return;
  }
  if (index < first_ + held_.size()) held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index - first_));
}

}  // namespace kov
