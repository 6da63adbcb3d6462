#include "menu/import_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace kov {
namespace {

namespace fs = std::filesystem;

bool importableName(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return extension == ".csv" || extension == ".xml";
}

// lstat: a link is never followed to what it points at.
bool ownRegularFile(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

std::vector<fs::path> candidatesIn(const fs::path& folder) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (importableName(it->path()) && ownRegularFile(it->path())) found.push_back(it->path());
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::vector<fs::path> importCandidates(const std::vector<fs::path>& folders) {
  std::vector<fs::path> all;
  for (const fs::path& folder : folders) {
    const std::vector<fs::path> found = candidatesIn(folder);
    all.insert(all.end(), found.begin(), found.end());
  }
  return all;
}

std::vector<fs::path> importFolders(const fs::path& dataFolder) {
  std::vector<fs::path> folders{dataFolder};
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0' || !fs::path(home).is_absolute()) return folders;
  std::error_code error;
  if (!fs::equivalent(dataFolder, home, error)) folders.emplace_back(home);
  return folders;
}

fs::path typedFileName(const std::string& typed, const fs::path& dataFolder) {
  const char* home = std::getenv("HOME");
  if (typed.starts_with("~/") && home != nullptr && fs::path(home).is_absolute())
    return fs::path(home) / typed.substr(2);
  const fs::path path(typed);
  return path.is_absolute() ? path : dataFolder / path;
}

}  // namespace kov
