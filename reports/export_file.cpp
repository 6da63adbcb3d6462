#include "reports/export_file.h"

#include "core/files.h"
#include "platform/errors.h"

namespace kov::reports {

bool isStandardOutput(const std::filesystem::path& file) {
  return file == "-";
}

std::optional<std::string> writeExport(const std::filesystem::path& file, std::string_view bytes,
                                       std::ostream& out) {
  if (isStandardOutput(file)) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return std::string("standard output cannot be written");
    return std::nullopt;
  }
  try {
    replaceFileAtomically(file, bytes, file.string());
  } catch (const SuiteError& error) {
    return error.subject();
  }
  return std::nullopt;
}

}  // namespace kov::reports
