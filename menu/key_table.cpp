#include "menu/key_table.h"

#include <algorithm>

#include "platform/keys.h"

namespace kov {
namespace {

// Characters, not bytes: a UTF-8 continuation byte starts none.
std::size_t characters(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

bool takes(KeyOf of, const std::string& key) {
  const bool extended = keys::isExtended(key);
  const unsigned char code = keys::code(key);
  switch (of.kind) {
    case KeyOf::Kind::Plain:
      return !extended && code == of.code;
    case KeyOf::Kind::Extended:
      return extended && code == of.code;
    case KeyOf::Kind::Letter:
      return !extended && (code == of.code || code == of.code - 'A' + 'a');
    case KeyOf::Kind::List:
      return false;
  }
  return false;
}

void placeHelp(std::string& line, std::string_view help, std::size_t column) {
  const std::size_t at = characters(line);
  if (at < column) line.append(column - at, ' ');
  line += help;
}

}  // namespace kov
