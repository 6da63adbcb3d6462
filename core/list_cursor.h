#pragma once
// The pointer of a list on screen: which item is pointed at, which item
// stands on the first visible line, and how the list keys move them.
#include <cstddef>
#include <string>

namespace kov {

// What Up past the first item (and Down past the last) does.
enum class ListEnds { Wrap, Stop };

// Which list keys a list takes; the others are left to its caller.
enum class ListKeys {
  All,         // Up, Down, PgUp, PgDn, Home and End
  NoPaging,    // Up, Down, Home and End
  UpDownOnly,  // Up and Down
};

// What a key did to the list.
enum class ListMove {
  NotAListKey,  // the caller handles the key
  Unchanged,    // a list key that had nowhere to go
  Moved,        // the pointer (and maybe the first visible line) changed
};

class ListCursor {
 public:
  // `pageSize` lines are visible at once (PgUp/PgDn move that far).
  ListCursor(std::size_t count, std::size_t pageSize, ListEnds ends, std::size_t pointed = 0,
             ListKeys keys = ListKeys::All);

  // The list keys this list takes, as extended keys.
  ListMove apply(const std::string& key);
  // The same for a key told by its scan code alone, for the screens that
  // look only at a key's last byte.
  ListMove move(int scanCode);
  // Points at item k (held within the list) and keeps it in view.
  void pointAt(std::size_t k);
  // The list grew or shrank; the pointer stays on its item where it can.
  void resize(std::size_t count);

  std::size_t pointed() const { return pointed_; }
  std::size_t top() const { return top_; }
  std::size_t count() const { return count_; }
  std::size_t pageSize() const { return pageSize_; }
  bool empty() const { return count_ == 0; }

 private:
  void keepInView();

  std::size_t count_;
  std::size_t pageSize_;
  ListEnds ends_;
  ListKeys keys_;
  std::size_t pointed_ = 0;
  std::size_t top_ = 0;
};

}  // namespace kov
