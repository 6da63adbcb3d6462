#include "core/items.h"

#include <cctype>
#include <charconv>

#include "platform/errors.h"

namespace kov {
namespace {

bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

// Steps over one line end (CR LF, LF or a lone CR).
void skipLineEnd(std::string_view text, std::size_t& pos) {
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
}

// A quoted item ends at its closing quote (or the line's end); whatever
// stands between the closing quote and the next separator is dropped.
std::string readQuotedItem(std::string_view text, std::size_t& pos) {
  std::string item;
  ++pos;
  while (pos < text.size() && text[pos] != '"' && !isLineEnd(text[pos])) item.push_back(text[pos++]);
  if (pos < text.size() && text[pos] == '"') ++pos;
  while (pos < text.size() && text[pos] != ',' && !isLineEnd(text[pos])) ++pos;
  return item;
}

// A plain item runs to the next separator, without its trailing blanks.
std::string readPlainItem(std::string_view text, std::size_t& pos) {
  std::string item;
  while (pos < text.size() && text[pos] != ',' && !isLineEnd(text[pos])) item.push_back(text[pos++]);
  while (!item.empty() && isBlank(item.back())) item.pop_back();
  return item;
}

}  // namespace

std::vector<std::string> splitItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t pos = 0;
  bool afterComma = false;
  while (pos < text.size()) {
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    if (pos >= text.size()) break;
    if (isLineEnd(text[pos])) {
      // A line end straight after a comma closes an empty item; empty lines
      // between items are nothing.
      if (afterComma) items.emplace_back();
      afterComma = false;
      skipLineEnd(text, pos);
      continue;
    }
    items.push_back(text[pos] == '"' ? readQuotedItem(text, pos) : readPlainItem(text, pos));
    afterComma = pos < text.size() && text[pos] == ',';
    if (afterComma) ++pos;
  }
  if (afterComma) items.emplace_back();
  return items;
}

std::int16_t parseInteger16(const std::string& item, const std::string& what) {
  std::string_view digits = item;
  while (!digits.empty() && isBlank(digits.front())) digits.remove_prefix(1);
  while (!digits.empty() && isBlank(digits.back())) digits.remove_suffix(1);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long long value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || end != digits.data() + digits.size() ||
      (ec != std::errc() && ec != std::errc::result_out_of_range)) {
    throw SuiteError(Failure::BadFileFormat, what + " is not a number");
  }
  if (ec == std::errc::result_out_of_range || value < -32768 || value > 32767) {
    throw SuiteError(Failure::Overflow, what + " is " + std::string(digits) + ", beyond -32768 to 32767");
  }
  return static_cast<std::int16_t>(value);
}

std::string quotedItem(std::string_view text) {
  // A quote or a line end would end the item early and shift every item
  // after it; they stand for themselves as well as the form allows.
  std::string item = "\"";
  for (const char c : text) item += c == '"' ? '\'' : isLineEnd(c) ? ' ' : c;
  return item + "\"";
}

}  // namespace kov
