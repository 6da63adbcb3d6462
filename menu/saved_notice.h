#pragma once
// The notice after an export or a report: the file's name and the folder
// it went into, so that a new user can find it. Within the notice row's
// cells a long folder keeps its end, the part that tells folders apart.
#include <filesystem>
#include <string>
#include <string_view>

#include "menu/menu_screen.h"

namespace kov {

// "<head> NAME in FOLDER<tail>" ("Saved as", " (3 readings)"), in
// code-page-437 cells; the folder shortened to "..." and its end, from a
// "/" where one is near, when all of it does not fit.
std::string savedNotice(std::string_view head, std::string_view fileName, const std::filesystem::path& folder,
                        std::string_view tail = "");

}  // namespace kov
