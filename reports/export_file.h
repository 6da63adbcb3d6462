#pragma once
// Where an export goes: the file named, or standard output for "-". A file
// is replaced as the suite replaces its own (see replaceFileAtomically):
// written whole beside it and renamed there, its mode, owner and link kept;
// only a regular file is replaced, a FIFO or a device is refused.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/files.h"

namespace kov::reports {

// True for the name that means standard output.
bool isStandardOutput(const std::filesystem::path& file);

// Writes `bytes` to `file`, or to `out` for "-". Nothing when written;
// otherwise the reason ("a.csv is not a regular file"). A failure leaves
// what stood at `file` as it was and nothing beside it.
std::optional<std::string> writeExport(const std::filesystem::path& file, std::string_view bytes,
                                       std::ostream& out);
// The same with the bytes handed over as they are made (never held whole).
// What `source` throws goes on up, `file` left as it was.
std::optional<std::string> writeExport(const std::filesystem::path& file, const ByteSource& source,
                                       std::ostream& out);

}  // namespace kov::reports
