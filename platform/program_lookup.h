#pragma once
// Where the suite's programs are: beside the running program first, then in
// the absolute folders of PATH. Never the current directory: that is the
// data directory, and a file there must not be started as a program.
#include <filesystem>
#include <optional>
#include <string_view>

namespace kov {

// The program `name` (a bare file name) in `ownFolder` or in PATH's absolute
// entries; nothing when it is not an executable file in any of them.
std::optional<std::filesystem::path> findProgram(std::string_view name,
                                                 const std::filesystem::path& ownFolder,
                                                 std::string_view pathVariable);

// The folder of the running executable, empty when it cannot be told. It is
// the file's real folder, past any link: an installed bin/vorn links to the
// menu in libexec/fitness-suite, where the programs lie beside it.
std::filesystem::path ownFolder();

// The suite's PDF maker, kov-pdf, beside the running program; nothing when
// it is not there. A program elsewhere is never started for it.
std::optional<std::filesystem::path> findPdfMaker();

}  // namespace kov
