/*
 * Turns the one-line hand-off file into a state of six fields and back. Parsing goes by position,
 * so reader and writer must keep the same order of items.
 */
#include "core/handoff.h"

#include "core/files.h"
#include "core/items.h"
#include "platform/errors.h"

namespace kov {

HandoffState parseHandoff(std::string_view text, const std::string& name) {
  const auto items = splitItems(text);
  // Items after the sixth are ignored.
  if (items.size() < 6) throw SuiteError(Failure::InputPastEnd, name);
  HandoffState state;
  state.text1 = items[0];
  state.modeLetter = items[1];
  state.text3 = items[2];
  state.recordNumber = parseInteger16(items[3], name + " item 4");
  state.personName = items[4];
  state.entryNumber = parseInteger16(items[5], name + " item 6");
  return state;
}

// Quoting keeps a comma inside a name from splitting the item; a double quote in a text is written
// as an apostrophe and reads back as one.
std::string formatHandoff(const HandoffState& state) {
  return quotedItem(state.text1) + "," + quotedItem(state.modeLetter) + "," + quotedItem(state.text3) + "," +
         std::to_string(state.recordNumber) + "," + quotedItem(state.personName) + "," +
         std::to_string(state.entryNumber) + "\r\n";
}

HandoffState readHandoff(const std::filesystem::path& path, const std::string& name) {
  return parseHandoff(readWholeFile(path, name, kOneLineFileLimit), name);
}

void writeHandoff(const std::filesystem::path& path, const HandoffState& state, const std::string& name) {
  replaceFileAtomically(path, formatHandoff(state), name);
}

}  // namespace kov
