/*
 * Looks up terminfo strings and prepares them for direct output; a missing capability becomes an
 * empty string, which withParameters passes through.
 */
#include "platform/terminal/terminfo_text.h"

#include <curses.h>

namespace kov::terminal {

std::string terminfoString(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

std::string withoutPadding(std::string text) {
  for (std::size_t at; (at = text.find("$<")) != std::string::npos;) {
    // An unclosed mark stays in the text; leaving here also keeps the loop from finding it
    // forever.
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end + 1 - at);
  }
  return text;
}

std::string withParameters(const std::string& format, int a, int b) {
  if (format.empty()) return {};
  const char* text = tiparm(format.c_str(), a, b);
  return text == nullptr ? std::string{} : std::string(text);
}

}  // namespace kov::terminal
