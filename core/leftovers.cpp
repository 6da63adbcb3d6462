#include "core/leftovers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "core/files.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What the file beside `base` may be named: the base itself, or a record
// copy of it (".kov.db2.12.new").
bool namesBase(std::string_view middle, const std::vector<std::string>& bases) {
  for (const auto& base : bases) {
    // The base itself, or the copy kept before a repair ("kov.db2.before-repair-2").
    if (middle == base || middle.substr(0, base.size() + 15) == base + ".before-repair") return true;
    const std::string prefix = "." + base + ".";
    if (middle.size() > prefix.size() + 4 && middle.substr(0, prefix.size()) == prefix &&
        middle.substr(middle.size() - 4) == ".new" &&
        allDigits(middle.substr(prefix.size(), middle.size() - prefix.size() - 4))) {
      return true;
    }
  }
  return false;
}

bool isLeftoverName(std::string_view name, const std::vector<std::string>& bases) {
  if (name.size() < kTempSuffixLength + 3 || name.front() != '.') return false;
  const std::string_view suffix = name.substr(name.size() - kTempSuffixLength);
  if (!std::all_of(suffix.begin(), suffix.end(),
                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
    return false;
  }
  if (name[name.size() - kTempSuffixLength - 1] != '.') return false;
  return namesBase(name.substr(1, name.size() - kTempSuffixLength - 2), bases);
}

bool lockWholeFile(int fd, int command) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  while (::fcntl(fd, command, &lock) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Removes the leftover when nobody holds it; false when it stays.
bool removeIfAbandoned(const fs::path& path) {
  const FileHandle fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.isOpen()) return false;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) return false;
  // A writer holds its file locked; without locks nothing can be proved.
  if (!lockWholeFile(fd.get(), F_OFD_SETLK)) return false;
  // The name may have moved on meanwhile (the writer's rename).
  struct stat now {};
  if (::lstat(path.c_str(), &now) != 0 || now.st_dev != info.st_dev || now.st_ino != info.st_ino)
    return false;
  return ::unlink(path.c_str()) == 0;
}

}  // namespace

std::string tempFileName(const std::string& base, const std::string& suffix) {
  return "." + base + "." + suffix;
}

bool lockWhileWriting(int fd) {
  if (!lockWholeFile(fd, F_OFD_SETLKW)) {
    // A file system without locks: the file is written unguarded, and no
    // sweep can take it as abandoned either (it cannot lock it).
    return errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL;
  }
  struct stat info {};
  return ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}

int removeLeftovers(const fs::path& folder, const std::vector<std::string>& bases) {
  std::error_code ec;
  std::vector<fs::path> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (isLeftoverName(it->path().filename().string(), bases)) found.push_back(it->path());
  }
  int removed = 0;
  for (const auto& path : found) removed += removeIfAbandoned(path) ? 1 : 0;
  return removed;
}

}  // namespace kov
