#include "menu/member_list.h"

#include <algorithm>

#include "core/list_cursor.h"
#include "history/keeping.h"
#include "menu/key_table.h"
#include "menu/member_form.h"
#include "menu/member_roll.h"
#include "menu/menu_screen.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace kov {
namespace {

constexpr int kDataRow = 23;

constexpr std::string_view kListHeading =
    "     No.  Type    Last name             First name       Sex  Height    ";

enum class ListAction { Leave, Move, Add, Change, Choose };
constexpr KeyRow<ListAction> kMemberListKeys[] = {
    {plainKey(keys::kEsc), ListAction::Leave, "Esc-Prev Menu", 2},
    {kListKeys, ListAction::Move, "↑↓-Choose", 18},
    {extendedKey(keys::kF2), ListAction::Add, "F2-Add", 30},
    {extendedKey(keys::kF3), ListAction::Change, "F3-Change", 39},
    {plainKey(keys::kEnter), ListAction::Choose, "◄─┘ Choose member", 58},
};

// The members' list: the cursor counts from 0 for member 1.
struct ListView {
  // A pointed of 0 starts on member 1: max(0, 1) - 1 = 0. Member 5 gives position 4.
  explicit ListView(int count, int pointed)
      : cursor(static_cast<std::size_t>(count), kListLines, ListEnds::Stop,
               static_cast<std::size_t>(std::max(pointed, 1) - 1)) {}
  ListCursor cursor;
  int pointed() const { return static_cast<int>(cursor.pointed()) + 1; }  // the member the bar stands on
  int top() const { return static_cast<int>(cursor.top()) + 1; }          // the member on the first line
  // number must be at least 1, as 0 would wrap round to a huge position.
  void pointAt(int number) { cursor.pointAt(static_cast<std::size_t>(number - 1)); }
};

// Where the records are kept: the menu may have chosen the folder itself.
// A long path keeps its end, the part that tells folders apart.
std::string dataFolderLine(const Suite& suite) {
  constexpr std::string_view kLabel = "  Data: ";
  constexpr std::size_t kRoom = 80 - kLabel.size() - 1;
  std::string folder;
  try {
    folder = suite.dataPath("kov.db2").parent_path().string();
  } catch (const SuiteError&) {
    return {};
  }
  if (folder.size() > kRoom) {
    // The label takes 8 cells, so kRoom is 71. Of a folder of 100 bytes the last 68 are kept, from
    // byte 32 on, and "..." fills the room. The loop moves the cut past UTF-8 continuation bytes,
    // so that no character is split.
    std::size_t cut = folder.size() - (kRoom - 3);
    while (cut < folder.size() && (static_cast<unsigned char>(folder[cut]) & 0xC0) == 0x80) ++cut;
    folder = "..." + folder.substr(cut);
  }
  return std::string(kLabel) + folder;
}

void drawList(MenuState& state, const ListView& view) {
  Suite& suite = state.suite;
  Screen& screen = suite.screen();
  const MenuColours colours = menuColours(suite);
  drawMenuScreen(state, "Members");
  drawKeyHelp(suite, keyHelpLine<ListAction>(kMemberListKeys));
  drawListFrame(suite, " Members ", kListCol + 32, kListHeading);
  for (int line = 0; line < kListLines; ++line) {
    const int row = kListFirstRow + line;
    const int number = view.top() + line;
    std::string text(kListWidth, ' ');
    if (number <= state.memberCount())
      text = memberListLine(number, state.member(number), number == state.current);
    else if (line == 0 && state.memberCount() == 0)
      text = centred("No members yet - F2 adds the first one", kListWidth);
    setColour(suite, number == view.pointed() && number <= state.memberCount() ? colours.bar : colours.panel);
    screen.writeBytesAt(row, kListCol + 1, text);
  }
  setColour(suite, colours.backdrop);
  screen.writeBytesAt(kDataRow, 1, cells(dataFolderLine(suite), 80));
}

std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::string memberListLine(int number, const MemberRecord& record, bool chosen) {
  std::string line = " ";
  // A byte of code page 437, not UTF-8: drawList writes the line with writeBytesAt.
  line += chosen ? '\x10' : ' ';  // ►
  // The number ends in cell 8, under "No." in kListHeading, and the type starts in cell 11.
  line +=
      " " + rightAligned(std::to_string(number), 5) + "  " + fitted(memberTypeName(record.typeLetter()), 6);
  line += "  " + record.lastName() + "  " + record.firstName() + "   " + std::string(1, record.sexLetter());
  line += "    " + heightText(record);
  return fitted(line, kListWidth);
}

namespace {

void addMember(MenuState& state, ListView& view) {
  const int added = runMemberForm(state, 0);
  if (added == 0) return;
  chooseMember(state, added);
  view.cursor.resize(static_cast<std::size_t>(state.memberCount()));
  view.pointAt(added);
  // The new member is the chosen one from now on: the notice says so, as
  // the title line and the list's mark show it. At most 70 cells.
  showNotice(state, "Member " + std::to_string(added) + " added: " + shownName(state.member(added)) +
                        " - now chosen");
}

// F3 on the pointed member; false when there is none to change (refused).
bool changeMember(MenuState& state, const ListView& view) {
  if (state.memberCount() == 0) {
    drawList(state, view);
    showRefusal(state, "No member to change yet - F2 adds one");
    return false;
  }
  const int pointed = view.pointed();
  const MemberRecord before = state.member(pointed);
  if (runMemberForm(state, pointed) == 0) return true;
  const std::string changed =
      "Member " + std::to_string(pointed) + " changed: " + shownName(state.member(pointed));
  // The member's history follows the new details.
  const auto failure =
      history::followRenamedMember(state.suite.dataPath("kov.db2"), pointed, before, state.member(pointed));
  if (failure) {
    showRefusal(state, changed + " - " + *failure);
  } else {
    showNotice(state, changed);
  }
  return true;
}

}  // namespace

void runMemberList(MenuState& state, bool addFirst) {
  ListView view(state.memberCount(), state.current);
  drawList(state, view);
  if (addFirst) {
    addMember(state, view);
    drawList(state, view);
  }
  for (;;) {
    const std::string key = readKey(state.suite);
    state.notice.clear();
    if (view.cursor.apply(key) != ListMove::NotAListKey) {
      drawList(state, view);
      continue;
    }
    const auto action = actionOf<ListAction>(kMemberListKeys, key);
    if (action == ListAction::Leave) return;
    if (action == ListAction::Add) addMember(state, view);
    // A refusal has already shown the list.
    if (action == ListAction::Change && !changeMember(state, view)) continue;
    if (action == ListAction::Choose) {
      if (state.memberCount() == 0) {
        drawList(state, view);
        showRefusal(state, "No member yet - F2 adds one");
        continue;
      }
      chooseMember(state, view.pointed());
      showNotice(state, shownName(state.member(view.pointed())) + " is the chosen member");
      return;
    }
    drawList(state, view);
  }
}

}  // namespace kov
