#include "history/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/files.h"
#include "core/local_time.h"
#include "history/history_store.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;

constexpr char kSqliteMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

[[noreturn]] void cannot(const std::string& doing, const fs::path& file, const std::string& reason) {
  throw HistoryError("The history cannot be " + doing + ": " + file.filename().string() + " " + reason);
}

std::string errnoReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "may not be used (permissions)";
    case ENOSPC:
      return "cannot be made: the disk is full";
    case EROFS:
      return "cannot be made: the disk is read-only";
    case ENOENT:
    case ENOTDIR:
      return "has no folder to go in";
    default:
      return std::string("cannot be used: ") + std::strerror(error);
  }
}

std::string stamp() {
  return localTimeText("%Y%m%d-%H%M");
}

}  // namespace

PreparedFile prepareHistoryFile(const fs::path& file) {
  // The mode counts only when O_CREAT makes the file (less the umask).
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) cannot("opened", file, errnoReason(errno));
  struct stat info {};
  PreparedFile prepared;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    cannot("opened", file, errnoReason(error));
  }
  if (S_ISDIR(info.st_mode)) {
    ::close(fd);
    cannot("opened", file, "is a folder");
  }
  prepared.identity = {info.st_dev, info.st_ino};
  if (info.st_size > 0) {
    char header[sizeof kSqliteMagic] = {};
    const ssize_t got = ::pread(fd, header, sizeof header, 0);
    prepared.notADatabase = got != static_cast<ssize_t>(sizeof header) ||
                            std::memcmp(header, kSqliteMagic, sizeof header) != 0 || info.st_size < 512;
  }
  ::close(fd);
  return prepared;
}

std::optional<fs::path> moveAsideDamaged(const fs::path& file, const FileIdentity& found) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || FileIdentity{info.st_dev, info.st_ino} != found)
    return std::nullopt;
  const std::string base = file.string() + ".damaged-" + stamp();
  for (int n = 1; n < 100; ++n) {
    const fs::path aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (!renameNoReplace(file, aside)) {
      if (errno == EEXIST) continue;
      cannot("started anew", file, "is damaged and " + errnoReason(errno));
    }
    // A journal left beside must never be played into the new file.
    for (const char* companion : kCompanions) {
      const fs::path from = file.string() + companion;
      if (::access(from.c_str(), F_OK) == 0) renameNoReplace(from, aside.string() + companion);
    }
    return aside;
  }
  cannot("started anew", file, "is damaged and no name is free to move it to");
}

}  // namespace kov::history
