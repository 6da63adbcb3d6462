#pragma once
// The log program's help text: 109 lines of exactly 40 characters, and the
// sections that the options menu shows on their own.
#include <span>
#include <string_view>

namespace kov {

inline constexpr std::size_t kHelpLineWidth = 40;

// Lines 1 to 109.
std::span<const std::string_view> wholeHelp();
// Lines 73 to 97: the print option.
std::span<const std::string_view> printOptionHelp();
// Lines 98 to 109: the clear option.
std::span<const std::string_view> clearOptionHelp();

}  // namespace kov
