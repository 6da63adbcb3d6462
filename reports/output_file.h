#pragma once
// Putting a finished document on the disk: whole or not at all, and private
// as the user's umask says (0666 less the umask).
#include <filesystem>
#include <string>
#include <string_view>

namespace kov::reports {

// Writes `bytes` beside `path` and renames the copy over it, so `path` is
// never seen half written. Throws SuiteError(DeviceFault) naming the file.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Writes `bytes` to a new file in `folder` named stem + ".pdf", or stem +
// "-2.pdf", "-3.pdf"... : never over a file that is there, and never seen
// half written. Returns its path. Throws SuiteError(DeviceFault) when the
// folder cannot take the file: "<name>: <reason>", `name` being how the
// message names the folder.
std::filesystem::path writeNewFile(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& stem, std::string_view bytes);

}  // namespace kov::reports
