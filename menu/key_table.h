#pragma once
// A screen's keys in one table: each key, what it does, and how the key
// help on row 25 names it. The screen dispatches through the table and
// draws the help from it, so the two cannot tell different stories.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kov {

// A key as a screen takes it.
struct KeyOf {
  enum class Kind {
    Plain,     // one byte: Esc, Enter...
    Extended,  // a scan code: F2, Del, the arrows...
    Letter,    // a letter in either case; `code` is the upper case
    List,      // the list keys, which the screen's ListCursor takes first
  };
  Kind kind;
  unsigned char code = 0;
};
constexpr KeyOf plainKey(int code) {
  return {KeyOf::Kind::Plain, static_cast<unsigned char>(code)};
}
constexpr KeyOf extendedKey(int scanCode) {
  return {KeyOf::Kind::Extended, static_cast<unsigned char>(scanCode)};
}
constexpr KeyOf letterKey(char upper) {
  return {KeyOf::Kind::Letter, static_cast<unsigned char>(upper)};
}
inline constexpr KeyOf kListKeys{KeyOf::Kind::List};

// Whether `key` is that key; never for the list keys.
bool takes(KeyOf of, const std::string& key);

// One key of a screen: `help` ("Esc-Prev Menu") starts at `column` (in
// characters, 0 on the left) of the key help; a key without help is taken
// but left unnamed, as a second key named in the first one's help.
template <typename Action>
struct KeyRow {
  KeyOf key;
  Action action;
  std::string_view help;
  std::size_t column = 0;
};

// What the screen does with `key`, by its first row that takes it.
template <typename Action>
std::optional<Action> actionOf(std::span<const KeyRow<Action>> rows, const std::string& key) {
  for (const KeyRow<Action>& row : rows) {
    if (takes(row.key, key)) return row.action;
  }
  return std::nullopt;
}

// `help` written into `line` (UTF-8) from character `column` on, blanks
// filling the gap.
void placeHelp(std::string& line, std::string_view help, std::size_t column);

// The key help of the rows, each at its column.
template <typename Action>
std::string keyHelpLine(std::span<const KeyRow<Action>> rows) {
  std::string line;
  for (const KeyRow<Action>& row : rows) {
    if (!row.help.empty()) placeHelp(line, row.help, row.column);
  }
  return line;
}

}  // namespace kov
