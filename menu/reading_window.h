#pragma once
// The readings the History screen has on its lines, read from the history
// a page at a time: moving a line or a page reads on from the readings
// held, Home and End read from either end, so that no move reads the whole
// history.
#include <cstddef>
#include <vector>

#include "history/history_store.h"

namespace kov {

class ReadingWindow {
 public:
  // Holds the readings at list places [top, top + lines) of `count`, the
  // list of the period's readings. Throws history::HistoryError.
  void show(const history::HistoryStore& store, const history::MemberIdentity& member, std::size_t top,
            std::size_t lines, std::size_t count, const history::Period& period = {});
  // The reading at list place `index`; nothing when it is not held.
  const history::Reading* at(std::size_t index) const;
  // The reading at `index` has left the list: those after it move up.
  void drop(std::size_t index);
  void clear() { held_.clear(); }

 private:
  void keepNear(std::size_t top, std::size_t lines);

  std::size_t first_ = 0;  // the list place of held_[0]
  std::vector<history::Reading> held_;
};

}  // namespace kov
