#pragma once
// The help box at the top left of the log screen: a window of the help
// text that Up and Down scroll and Esc closes; then what the box covered is
// back.
#include <span>
#include <string_view>

#include "core/suite.h"

namespace kov {

void showHelp(Suite& suite, std::span<const std::string_view> text);

}  // namespace kov
