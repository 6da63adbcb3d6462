#pragma once
// Putting a finished document on the disk: whole or not at all (the
// suite's own replaceFileAtomically), and private as the umask says.
#include <filesystem>
#include <string>
#include <string_view>

namespace kov::reports {

// Writes `bytes` to a new file in `folder` named stem + ".pdf", or stem +
// "-2.pdf", "-3.pdf"... : never over a file that is there, and never seen
// half written. Returns its path. Throws SuiteError(DeviceFault) when the
// folder cannot take the file: "<name>: <reason>", `name` being how the
// message names the folder.
std::filesystem::path writeNewFile(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& stem, std::string_view bytes);

}  // namespace kov::reports
