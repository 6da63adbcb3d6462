/*
 * Lets the member pick one log entry with a pointer that moves beside the entry lines. The code
 * repaints only rows 1 to 4 and the key help, so the form with its entries must already be on the
 * screen. The key loop then keeps three things in step: the list cursor, the pointer and a flag
 * for a refusal message on row 3. Nothing is restored on the way out, so the caller has to redraw.
 */
#include "vitallog/entry_selection.h"

#include <array>
#include <string>

#include "core/list_cursor.h"
#include "core/screen_kit.h"
#include "platform/keys.h"
#include "vitallog/log_colours.h"
#include "vitallog/log_screen.h"

namespace kov {
namespace {

constexpr int kPointerCol = 2;

constexpr std::array<PanelLine, 4> kSelectionTop = {{
    {'a', "   ╔════════════════════════════╗"},
    {'a', "   ║                            ╠══════════════════════════════════════════════╗"},
    {'a', "   ║                            ║                                              ║"},
    {'a', "   ╠═══════════╤════╤═══════╤═══╩══╤════════╤═════════╤═══════════╤════════════╣"},
}};

void writeSelectionTitle(Suite& suite) {
  // The seven characters fill columns 35 to 41, just short of the label that writeTitleLine puts
  // at column 43.
  writeTitleLine(suite, 35, "Log  - ");
}

void drawSelectionScreen(Suite& suite) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setColour(suite, kLogColours.selectionTop);
  screen.writeAt(1, 1, std::string(80, ' '));
  setColour(suite, kLogColours.bar);
  writeKeyHelp(screen, std::string(" Esc-Prev Menu                   Up                 Down             ") +
                           std::string(kEnterArrow) + " Select ");
  const ColourPair frame = colourOf(suite, kLogColours.form);
  drawPanel(suite, 1, 1, kSelectionTop, {frame, frame, frame, frame, colourOf(suite, kLogColours.field)});
  writeSelectionTitle(suite);
  setColour(suite, kLogColours.selectionHeading);
  screen.writeAt(2, 5, "  Select the entry for use  ");
  screen.writeAt(3, 5, "  in the fitness analysis   ");
}

void writePointer(Suite& suite, int entry, bool shown) {
  setColour(suite, kLogColours.pointer);
  suite.screen().writeAt(entryRow(entry), kPointerCol, shown ? "►" : " ");
}

// Refuses an entry with a blank field: the message on row 3 and a beep.
bool takeEntry(Suite& suite, const LogEntry& entry) {
  if (isCompleteEntry(entry)) return true;
  setColour(suite, kLogColours.refusal);
  suite.screen().writeAt(3, 35, kInvalidEntryText);
  beep(suite);
  return false;
}

// The refusal goes when the pointer moves: the title row again.
void clearRefusal(Suite& suite) {
  setColour(suite, kLogColours.field);
  // The 45 blanks cover columns 35 to 79, exactly the length of kInvalidEntryText, and stop before
  // the frame at column 80.
  suite.screen().writeAt(3, 35, std::string(45, ' '));
  writeSelectionTitle(suite);
}

}  // namespace

std::optional<int> runEntrySelection(Suite& suite, const LogState& state) {
  drawSelectionScreen(suite);
  // The cursor counts from 0 for entry 1; Up and Down wrap round.
  const int last = lastFilledEntry(state.table);
  // With entry 5 as the last filled one the start index is 4; an empty log starts at index 0, on
  // entry 1.
  ListCursor cursor(kLogEntryCount, kLogEntryCount, ListEnds::Wrap,
                    static_cast<std::size_t>(last != 0 ? last - 1 : 0), ListKeys::UpDownOnly);
  const auto entryOf = [&cursor] { return static_cast<int>(cursor.pointed()) + 1; };
  bool refusalShown = false;
  writePointer(suite, entryOf(), true);
  for (;;) {
    const std::string key = readKey(suite);
    const unsigned char code = keys::code(key);
    if (keys::isExtended(key)) {
      // The old entry has to be read before apply moves the cursor, or its pointer could not be
      // erased.
      const int before = entryOf();
      // Other extended keys change nothing, so a refusal stays readable until the pointer moves.
      if (cursor.apply(key) == ListMove::NotAListKey) continue;
      if (refusalShown) clearRefusal(suite);
      refusalShown = false;
      writePointer(suite, before, false);
      writePointer(suite, entryOf(), true);
    } else if (code == keys::kEnter) {
      const int entry = entryOf();
      if (takeEntry(suite, state.table.entry(entry))) return entry;
      // The loop goes on after a refusal, with the pointer still on the refused entry.
      refusalShown = true;
    } else if (code == keys::kEsc) {
      return std::nullopt;
    }
  }
}

}  // namespace kov
