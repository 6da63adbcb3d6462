#pragma once
// The options every installed program of the suite answers alike.
#include <string>
#include <string_view>

namespace kov {

enum class StandardOption { None, Help, Version };

// --help or -h, --version or -V; anything else is None.
StandardOption standardOption(std::string_view argument);

// "vorn (fitness suite) 0.1.0", without a line end.
std::string versionLine(std::string_view program);

}  // namespace kov
