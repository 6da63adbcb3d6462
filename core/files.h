#pragma once
// Reading and writing the suite's data files with the suite's failures.
#include <filesystem>
#include <string>
#include <string_view>

namespace kov {

// The whole file. Throws SuiteError: FileNotFound when it is missing,
// DiskNotReady when it cannot be read. `name` is the name the user knows.
std::string readWholeFile(const std::filesystem::path& path, const std::string& name);

// Replaces the file by `bytes` so that a crash leaves either the old file or
// the new one: a new file is written beside it, flushed, and renamed over it.
// Throws SuiteError(DeviceFault) and leaves the old file when it cannot.
void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, const std::string& name);

}  // namespace kov
