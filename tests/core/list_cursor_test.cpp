#include "core/list_cursor.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace kov {
namespace {

struct MoveCase {
  const char* what;
  ListEnds ends;
  std::size_t from;
  std::string key;
  std::size_t pointed;
  std::size_t top;
  ListMove move;
};

// Ten items, four visible.
TEST(ListCursor, ListKeysMoveThePointerAndKeepItInView) {
  // The window scrolls no further than needed. From 3 with top 0, Down points at 4, so top becomes
  // 4 - 4 + 1 = 1. The last full page starts at 10 - 4 = 6. Paging stops at the ends even with
  // Wrap: 8 + 4 = 12 is held at 9.
  const MoveCase cases[] = {
      {"down", ListEnds::Stop, 0, keys::Down, 1, 0, ListMove::Moved},
      {"down scrolls", ListEnds::Stop, 3, keys::Down, 4, 1, ListMove::Moved},
      {"down stops at the end", ListEnds::Stop, 9, keys::Down, 9, 6, ListMove::Unchanged},
      {"down wraps", ListEnds::Wrap, 9, keys::Down, 0, 0, ListMove::Moved},
      {"up stops at the start", ListEnds::Stop, 0, keys::Up, 0, 0, ListMove::Unchanged},
      {"up wraps", ListEnds::Wrap, 0, keys::Up, 9, 6, ListMove::Moved},
      {"page down", ListEnds::Stop, 1, keys::PageDown, 5, 2, ListMove::Moved},
      {"page down stops at the end", ListEnds::Wrap, 8, keys::PageDown, 9, 6, ListMove::Moved},
      {"page up", ListEnds::Stop, 9, keys::PageUp, 5, 5, ListMove::Moved},
      {"page up stops at the start", ListEnds::Wrap, 2, keys::PageUp, 0, 0, ListMove::Moved},
      {"home", ListEnds::Stop, 7, keys::Home, 0, 0, ListMove::Moved},
      {"end", ListEnds::Stop, 0, keys::End, 9, 6, ListMove::Moved},
      {"not a list key", ListEnds::Stop, 3, keys::Enter, 3, 0, ListMove::NotAListKey},
      {"an extended key that is not a list key", ListEnds::Stop, 3, keys::F2, 3, 0, ListMove::NotAListKey},
  };
  for (const MoveCase& c : cases) {
    // The constructor already scrolls to the start index, so starting at 9 gives top 6 before any
    // key is applied.
    ListCursor cursor(10, 4, c.ends, c.from);
    EXPECT_EQ(cursor.apply(c.key), c.move) << c.what;
    EXPECT_EQ(cursor.pointed(), c.pointed) << c.what;
    EXPECT_EQ(cursor.top(), c.top) << c.what;
  }
}

TEST(ListCursor, AListTakesOnlyItsKeys) {
  const struct {
    ListKeys keys;
    int scanCode;
    ListMove move;
  } cases[] = {
      {ListKeys::NoPaging, keys::kPageDown, ListMove::NotAListKey},
      {ListKeys::NoPaging, keys::kPageUp, ListMove::NotAListKey},
      {ListKeys::NoPaging, keys::kEnd, ListMove::Moved},
      {ListKeys::UpDownOnly, keys::kHome, ListMove::NotAListKey},
      {ListKeys::UpDownOnly, keys::kEnd, ListMove::NotAListKey},
      {ListKeys::UpDownOnly, keys::kDown, ListMove::Moved},
      {ListKeys::All, keys::kPageDown, ListMove::Moved},
  };
  for (const auto& c : cases) {
    ListCursor cursor(10, 4, ListEnds::Stop, 3, c.keys);
    EXPECT_EQ(cursor.move(c.scanCode), c.move) << c.scanCode;
    // The pointer leaves 3 exactly when Moved is reported, so a refused key must not shift it.
    EXPECT_EQ(cursor.pointed() != 3, c.move == ListMove::Moved) << c.scanCode;
  }
  // A plain "P" is no list key, though its byte is Down's scan code.
  ListCursor cursor(10, 4, ListEnds::Stop);
  EXPECT_EQ(cursor.apply("P"), ListMove::NotAListKey);
  // A bare scan code can't be told from a letter, so typed keys have to go through apply.
  EXPECT_EQ(cursor.move('P'), ListMove::Moved);
}

TEST(ListCursor, AnEmptyListHasNowhereToGo) {
  for (ListEnds ends : {ListEnds::Stop, ListEnds::Wrap}) {
    ListCursor cursor(0, 4, ends);
    for (const std::string& key :
         {keys::Up, keys::Down, keys::PageUp, keys::PageDown, keys::Home, keys::End}) {
      EXPECT_EQ(cursor.apply(key), ListMove::Unchanged);
      EXPECT_EQ(cursor.pointed(), 0u);
      EXPECT_EQ(cursor.top(), 0u);
    }
  }
}

TEST(ListCursor, ShrinkingKeepsThePointerOnTheListAndThePageFull) {
  ListCursor cursor(10, 4, ListEnds::Stop, 9);
  // The last index is now 4 and the last full page starts at 5 - 4 = 1.
  cursor.resize(5);
  EXPECT_EQ(cursor.pointed(), 4u);
  EXPECT_EQ(cursor.top(), 1u);
  cursor.resize(0);
  EXPECT_EQ(cursor.pointed(), 0u);
  EXPECT_EQ(cursor.top(), 0u);
}

}  // namespace
}  // namespace kov
