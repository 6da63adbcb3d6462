#include "vitallog/entry_selection.h"

#include <array>
#include <string>

#include "core/key_name.h"
#include "core/screen_kit.h"
#include "platform/keys.h"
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
  writeTitleLine(suite, 35, "Log  - ");
}

void drawSelectionScreen(Suite& suite) {
  Screen& screen = suite.screen();
  screen.showCursor(false);
  setSlotsOr3(suite, 1, 19);
  screen.writeAt(1, 1, std::string(80, ' '));
  setSlotsOr3(suite, 1, 21);
  writeKeyHelp(screen, std::string(" Esc-Prev Menu                   Up                 Down             ") +
                           std::string(kEnterArrow) + " Select ");
  const ColourPair frame = slots(suite, 6, 19);
  drawPanel(suite, 1, 1, kSelectionTop, {frame, frame, frame, frame, slots(suite, 9, 19)});
  writeSelectionTitle(suite);
  setSlotsOr3(suite, 10, 19, {15, 0});
  screen.writeAt(2, 5, "  Select the entry for use  ");
  screen.writeAt(3, 5, "  in the fitness analysis   ");
}

void writePointer(Suite& suite, int entry, bool shown) {
  setSlots(suite, 10, 19);
  suite.screen().writeAt(entryRow(entry), kPointerCol, shown ? "►" : " ");
}

// Refuses an entry with a blank field: the message on row 3 and a beep.
bool takeEntry(Suite& suite, const LogEntry& entry) {
  if (isCompleteEntry(entry)) return true;
  setSlotsOr3(suite, 9, 23, {15, 0});
  suite.screen().writeAt(3, 35, kInvalidEntryText);
  beep(suite);
  return false;
}

}  // namespace

void runEntrySelection(Suite& suite, LogState& state) {
  drawSelectionScreen(suite);
  const int last = lastFilledEntry(state.table);
  int entry = last != 0 ? last : 1;
  bool entryIncomplete = false;
  for (;;) {
    writePointer(suite, entry, true);
    for (;;) {
      const std::string key = readKey(suite);
      const unsigned char code = keys::code(key);
      if (keys::isExtended(key)) {
        if (code != keys::kUp && code != keys::kDown) continue;
        if (entryIncomplete) {
          entryIncomplete = false;
          setSlots(suite, 9, 19);
          suite.screen().writeAt(3, 35, std::string(45, ' '));
          writeSelectionTitle(suite);
        }
        writePointer(suite, entry, false);
        if (code == keys::kUp) {
          entry = entry == 1 ? kLogEntryCount : entry - 1;
        } else {
          entry = entry == kLogEntryCount ? 1 : entry + 1;
        }
        break;
      }
      if (code == keys::kEnter) {
        suite.keyName = key_name::kEnter;
        entryIncomplete = !takeEntry(suite, state.table.entry(entry));
        if (!entryIncomplete) {
          state.chosenEntry = entry;
          return;
        }
      } else if (code == keys::kEsc) {
        suite.keyName = key_name::kEsc;
        return;
      }
    }
  }
}

}  // namespace kov
