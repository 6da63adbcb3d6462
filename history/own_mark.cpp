#include "history/own_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files.h"

namespace kov::history {
namespace {

// O_NOFOLLOW and O_NONBLOCK: a link is no mark, and a FIFO of that name
// must not hold the program in open().
FileHandle openOwn(const std::filesystem::path& mark, int flags) {
  FileHandle fd(::open(mark.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  struct stat info {};
  if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
    return {};
  return fd;
}

}  // namespace

std::optional<std::string> readOwnMark(const std::filesystem::path& mark, std::size_t limit) {
  const FileHandle fd = openOwn(mark, O_RDONLY);
  if (!fd.isOpen()) return std::nullopt;
  std::string bytes(limit, '\0');
  const ssize_t got = ::pread(fd.get(), bytes.data(), bytes.size(), 0);
  if (got < 0) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(got));
  return bytes;
}

void writeOwnMark(const std::filesystem::path& mark, std::string_view text) {
  // In place: a mark cut short by a kill is no mark, and costs the work
  // once more, where a file written beside it could be left behind.
  const FileHandle fd = openOwn(mark, O_WRONLY | O_CREAT);
  if (!fd.isOpen()) return;
  if (::ftruncate(fd.get(), 0) == 0 && ::pwrite(fd.get(), text.data(), text.size(), 0) < 0) {
    // The next start does the work again.
  }
}

}  // namespace kov::history
