/*
 * Turns list keys into a new pointed item and a new first visible line. A key goes from apply to
 * move, which filters it through takes, works out a target and hands it to pointAt; that clamps
 * the target and lets keepInView scroll no further than needed. Both positions count from 0, and
 * both are 0 for an empty list.
 */
#include "core/list_cursor.h"

#include <algorithm>

#include "platform/keys.h"

namespace kov {

// A page size of 0 is raised to 1, since keepInView would otherwise put top_ one past the pointer.
ListCursor::ListCursor(std::size_t count, std::size_t pageSize, ListEnds ends, std::size_t pointed,
                       ListKeys keys)
    : count_(count), pageSize_(std::max<std::size_t>(pageSize, 1)), ends_(ends), keys_(keys) {
  pointAt(pointed);
}

void ListCursor::pointAt(std::size_t k) {
  pointed_ = count_ == 0 ? 0 : std::min(k, count_ - 1);
  keepInView();
}

// Pointing again clamps the old position: with item 12 pointed at, shrinking from 20 items to 5
// moves the pointer to 4.
void ListCursor::resize(std::size_t count) {
  count_ = count;
  pointAt(pointed_);
}

void ListCursor::keepInView() {
  if (pointed_ < top_) top_ = pointed_;
  // With 10 lines, top_ at 0 and item 12 pointed at, top_ becomes 3 and the item stands on the
  // last line.
  if (pointed_ >= top_ + pageSize_) top_ = pointed_ + 1 - pageSize_;
  // No blank lines below the last item while the list fills the page.
  const std::size_t lastTop = count_ > pageSize_ ? count_ - pageSize_ : 0;
  top_ = std::min(top_, lastTop);
}

namespace {

bool takes(ListKeys taken, int scanCode) {
  switch (scanCode) {
    case keys::kUp:
    case keys::kDown:
      return true;
    case keys::kHome:
    case keys::kEnd:
      return taken != ListKeys::UpDownOnly;
    case keys::kPageUp:
    case keys::kPageDown:
      return taken == ListKeys::All;
    default:
      return false;
  }
}

}  // namespace

ListMove ListCursor::apply(const std::string& key) {
  if (!keys::isExtended(key)) return ListMove::NotAListKey;
  return move(keys::code(key));
}

ListMove ListCursor::move(int scanCode) {
  if (!takes(keys_, scanCode)) return ListMove::NotAListKey;
  const std::size_t last = count_ == 0 ? 0 : count_ - 1;
  const bool wrap = ends_ == ListEnds::Wrap && count_ > 0;
  std::size_t next = pointed_;
  switch (scanCode) {
    case keys::kUp:
      next = pointed_ > 0 ? pointed_ - 1 : (wrap ? last : 0);
      break;
    case keys::kDown:
      next = pointed_ < last ? pointed_ + 1 : (wrap ? 0 : last);
      break;
    case keys::kPageUp:
      // The sizes are unsigned, so the comparison comes first to keep the subtraction from
      // wrapping below 0.
      next = pointed_ > pageSize_ ? pointed_ - pageSize_ : 0;
      break;
    case keys::kPageDown:
      next = std::min(last, pointed_ + pageSize_);
      break;
    case keys::kHome:
      next = 0;
      break;
    case keys::kEnd:
      next = last;
      break;
    default:
      return ListMove::NotAListKey;
  }
  const std::size_t topBefore = top_;
  const std::size_t pointedBefore = pointed_;
  pointAt(next);
  return pointed_ == pointedBefore && top_ == topBefore ? ListMove::Unchanged : ListMove::Moved;
}

}  // namespace kov
