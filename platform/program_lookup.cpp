#include "platform/program_lookup.h"

#include <unistd.h>

#include <system_error>

namespace kov {
namespace {

namespace fs = std::filesystem;

bool isExecutableFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<fs::path> findProgram(std::string_view name, const fs::path& ownFolder,
                                    std::string_view pathVariable) {
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos)
    return std::nullopt;
  const fs::path file{std::string(name)};
  if (ownFolder.is_absolute() && isExecutableFile(ownFolder / file)) return ownFolder / file;
  while (!pathVariable.empty()) {
    const std::size_t colon = pathVariable.find(':');
    const std::string_view entry = pathVariable.substr(0, colon);
    pathVariable = colon == std::string_view::npos ? std::string_view{} : pathVariable.substr(colon + 1);
    // "", "." and "bin" all mean a folder below the current directory.
    if (entry.empty() || entry.front() != '/') continue;
    const fs::path candidate = fs::path(std::string(entry)) / file;
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

fs::path ownFolder() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

std::optional<fs::path> findPdfMaker() {
  return findProgram("kov-pdf", ownFolder(), "");
}

}  // namespace kov
