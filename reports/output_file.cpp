#include "reports/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/files.h"
#include "platform/errors.h"

namespace kov::reports {
namespace {

[[noreturn]] void folderFailed(const std::string& name, int error) {
  throw SuiteError(Failure::DeviceFault, name + ": " + std::strerror(error));
}

}  // namespace

std::filesystem::path writeNewFile(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& stem, std::string_view bytes) {
  for (int number = 1; number < 10000; ++number) {
    const std::filesystem::path path =
        folder / (stem + (number == 1 ? "" : "-" + std::to_string(number)) + ".pdf");
    // The name is taken first (O_EXCL, 0666 less the umask), so no other
    // file can take it; the contents then arrive whole over our own empty
    // file, which keeps its mode.
    const int reserved = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (reserved < 0) {
      if (errno == EEXIST) continue;
      folderFailed(name, errno);
    }
    ::close(reserved);
    try {
      replaceFileAtomically(path, bytes, path.filename().string(), ReplaceOptions{std::nullopt, false});
    } catch (const SuiteError& error) {
      ::unlink(path.c_str());
      throw SuiteError(Failure::DeviceFault, name + ": " + error.subject());
    }
    return path;
  }
  folderFailed(name, EEXIST);
}

}  // namespace kov::reports
