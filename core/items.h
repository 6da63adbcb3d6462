#pragma once
// The item form of the suite's small text files (kov.ovl, kov.cnf): items
// separated by commas or line ends; a text item may be quoted, and then may
// hold commas; an unquoted item loses its leading and trailing blanks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

std::vector<std::string> splitItems(std::string_view text);

// A decimal 16-bit integer item. Throws SuiteError: Overflow when it does not
// fit, BadFileFormat (naming `what`) when it is not a number.
std::int16_t parseInteger16(const std::string& item, const std::string& what);

// `text` quoted for the write form. A quote inside becomes an apostrophe
// and a line end a blank, which the form cannot hold.
std::string quotedItem(std::string_view text);

}  // namespace kov
