#include "reports/export_file.h"

#include "core/files.h"
#include "platform/errors.h"

namespace kov::reports {

bool isStandardOutput(const std::filesystem::path& file) {
  return file == "-";
}

std::optional<std::string> writeExport(const std::filesystem::path& file, std::string_view bytes,
                                       std::ostream& out) {
  return writeExport(
      file, [bytes](const BytePut& put) { put(bytes); }, out);
}

std::optional<std::string> writeExport(const std::filesystem::path& file, const ByteSource& source,
                                       std::ostream& out) {
  if (isStandardOutput(file)) {
    source([&](std::string_view piece) {
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      return static_cast<bool>(out);
    });
    out.flush();
    if (!out) return std::string("standard output cannot be written");
    return std::nullopt;
  }
  try {
    replaceFileAtomically(file, source, file.string());
  } catch (const SuiteError& error) {
    return error.subject();
  }
  return std::nullopt;
}

}  // namespace kov::reports
