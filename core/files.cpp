#include "core/files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/leftovers.h"
#include "platform/errors.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void deviceFault(const std::string& name, int error) {
  throw SuiteError(Failure::DeviceFault, name + " cannot be written: " + std::strerror(error));
}

[[noreturn]] void notARegularFile(const std::string& name) {
  throw SuiteError(Failure::BadFileFormat, name + " is not a regular file");
}

bool isLink(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

[[noreturn]] void missingTarget(const std::string& name) {
  throw SuiteError(Failure::DiskNotReady, name + " is a link to a file that is not there");
}

bool writeAll(int fd, std::string_view bytes, int& error) {
  for (std::string_view rest = bytes; !rest.empty();) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void syncFolder(const fs::path& folder) {
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
}

std::string randomSuffix() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[kTempSuffixLength] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
    // No random source: the process id and an address still rarely collide,
    // and O_EXCL catches the rest.
    const auto seed = static_cast<unsigned long>(::getpid()) ^ reinterpret_cast<std::uintptr_t>(&random);
    for (std::size_t k = 0; k < sizeof random; ++k) random[k] = static_cast<unsigned char>(seed >> (k * 5));
  }
  std::string suffix;
  for (const unsigned char r : random) suffix += kLetters[r % (sizeof kLetters - 1)];
  return suffix;
}

// A file being written beside the one it will replace. It is locked while
// it is written, so that a later start can tell a leftover of a killed
// writer (unlocked) from a file that another copy is writing right now.
struct TempFile {
  FileHandle fd;
  fs::path path;
};

TempFile createTemp(const fs::path& folder, const std::string& base, const std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path path = folder / tempFileName(base, randomSuffix());
    // 0666: the umask decides, as for any new file of the user.
    FileHandle fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.isOpen()) {
      if (errno == EEXIST) continue;
      deviceFault(name, errno);
    }
    if (!lockWhileWriting(fd.get())) continue;  // swept away before it was locked
    return {std::move(fd), path};
  }
  deviceFault(name, EEXIST);
}

fs::path folderOf(const fs::path& path) {
  return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

// What the new file is to hold and be.
struct NewContents {
  const ByteSource& source;
  std::optional<mode_t> mode;  // without it, O_CREAT's 0666 less the umask
  std::optional<std::pair<uid_t, gid_t>> owner;
};

// Fills the file and brings it to the disk: 0, or the errno of what failed.
int fill(int fd, const NewContents& contents) {
  int error = 0;
  contents.source([&](std::string_view piece) { return error == 0 && writeAll(fd, piece, error); });
  if (error != 0) return error;
  if (contents.owner && ::fchown(fd, contents.owner->first, contents.owner->second) != 0) {
    // Another user's file in our folder: it becomes ours, with its mode.
  }
  if (contents.mode && ::fchmod(fd, *contents.mode) != 0) return errno;
  if (::fsync(fd) != 0) return errno;
  return 0;
}

enum class Placing { OverWhatStands, OnlyWhereNone };

// Renames `temp` to `target`: 0 when it is there and `temp` is gone, else
// the errno, `temp` left (EEXIST: the name is taken).
int moveIntoPlace(const fs::path& temp, const fs::path& target, Placing placing) {
  if (placing == Placing::OverWhatStands) return ::rename(temp.c_str(), target.c_str()) == 0 ? 0 : errno;
  return renameNoReplace(temp, target) ? 0 : errno;
}

// The one way a file of the suite arrives: written whole beside `target`,
// flushed, and renamed into place, so that a crash leaves what stood there
// or the new file, never half of it. Returns false when `OnlyWhereNone`
// finds the name taken. Throws SuiteError(DeviceFault) when it cannot.
bool putWholeInPlace(const fs::path& target, const NewContents& contents, const std::string& name,
                     Placing placing) {
  const fs::path folder = folderOf(target);
  TempFile temp = createTemp(folder, target.filename().string(), name);
  int filled = 0;
  try {
    filled = fill(temp.fd.get(), contents);
  } catch (...) {
    ::unlink(temp.path.c_str());
    throw;
  }
  const int moved = filled == 0 ? moveIntoPlace(temp.path, target, placing) : 0;
  if (filled != 0 || moved != 0) ::unlink(temp.path.c_str());
  if (filled != 0) deviceFault(name, filled);
  if (moved == EEXIST && placing == Placing::OnlyWhereNone) return false;
  if (moved != 0) deviceFault(name, moved);
  // The rename itself must reach the disk too; the lock ends with the close.
  syncFolder(folder);
  return true;
}

// What stands where the file is to be replaced: nothing, or a regular
// file (or, not following links, a link). Throws when it is something
// else, or when a link leads into a folder that is not there.
std::optional<struct stat> whatStandsAt(const fs::path& target, const fs::path& path, const std::string& name,
                                        bool followLink) {
  struct stat old {};
  if (::lstat(target.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode) && (followLink || !S_ISLNK(old.st_mode))) notARegularFile(name);
    return old;
  }
  // The link leads nowhere: a drive that is not mounted, most likely.
  struct stat folderInfo {};
  if (target != path && ::stat(folderOf(target).c_str(), &folderInfo) != 0) missingTarget(name);
  return std::nullopt;
}

}  // namespace

FileHandle::~FileHandle() {
  if (fd_ >= 0) ::close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

int FileHandle::close() {
  const int result = ::close(fd_);
  fd_ = -1;
  return result;
}

bool renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: a hard link refuses a taken name as well.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

namespace {

// Where the link `at` leads; nothing when it is no link.
std::optional<fs::path> nextInChain(const fs::path& at) {
  std::error_code ec;
  if (!fs::is_symlink(at, ec)) return std::nullopt;
  const fs::path next = fs::read_symlink(at, ec);
  if (ec) return std::nullopt;
  return next.is_absolute() ? next : at.parent_path() / next;
}

// A link another user made (in a shared folder) could lead a write to any
// file of this user's: only this user's links and the system's are followed.
bool anotherUsersLinkOnTheWay(const fs::path& path) {
  fs::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
    if (info.st_uid != ::geteuid() && info.st_uid != 0) return true;
    const auto next = nextInChain(at);
    if (!next) return false;
    at = *next;
  }
  return false;
}

}  // namespace

fs::path linkTarget(const fs::path& path) {
  fs::path at = path;
  for (int hops = 0; hops < 40; ++hops) {
    const auto next = nextInChain(at);
    if (!next) return at;
    at = *next;
  }
  return at;
}

std::optional<std::string> notARegularFile(const fs::path& path) {
  const FileHandle fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0 || S_ISREG(info.st_mode)) return std::nullopt;
  return S_ISDIR(info.st_mode) ? "is a folder" : "is not a regular file";
}

FileHandle openDataFile(const fs::path& path, const std::string& name, int flags) {
  // O_NONBLOCK: a FIFO or a device of that name must not hold the program
  // in open() with the terminal in raw mode.
  FileHandle fd(::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC));
  if (!fd.isOpen()) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      if (isLink(path)) missingTarget(name);
      throw SuiteError(Failure::FileNotFound, name);
    }
    if (error == ENXIO || error == EISDIR) notARegularFile(name);  // a FIFO with no reader, a folder
    const bool reading = (flags & O_ACCMODE) == O_RDONLY;
    if (reading) throw SuiteError(Failure::DiskNotReady, name + ": " + std::strerror(error));
    deviceFault(name, error);
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0)
    throw SuiteError(Failure::DiskNotReady, name + ": " + std::strerror(errno));
  if (!S_ISREG(info.st_mode)) notARegularFile(name);
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string readWholeFile(const fs::path& path, const std::string& name, std::size_t limit) {
  const FileHandle fd = openDataFile(path, name, O_RDONLY);
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SuiteError(Failure::DiskNotReady, name + ": " + std::strerror(errno));
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > limit) {
      throw SuiteError(Failure::BadFileFormat, name + " holds more than " + std::to_string(limit) +
                                                   " bytes, more than a line of items");
    }
  }
  return bytes;
}

void replaceFileAtomically(const fs::path& path, std::string_view bytes, const std::string& name,
                           const ReplaceOptions& options) {
  replaceFileAtomically(
      path, [bytes](const BytePut& put) { put(bytes); }, name, options);
}

void replaceFileAtomically(const fs::path& path, const ByteSource& source, const std::string& name,
                           const ReplaceOptions& options) {
  if (options.followLink && anotherUsersLinkOnTheWay(path))
    throw SuiteError(Failure::BadFileFormat, name + " is another user's link - have it removed");
  // A link stays a link: its target is what gets replaced.
  const fs::path target = options.followLink ? linkTarget(path) : path;
  const auto old = whatStandsAt(target, path, name, options.followLink);
  NewContents contents{source, options.mode, std::nullopt};
  if (old && S_ISREG(old->st_mode)) {
    // The replaced file's mode, and its owner and group where the system lets us.
    if (!contents.mode) contents.mode = old->st_mode & 07777;
    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) contents.owner = {old->st_uid, old->st_gid};
  }
  putWholeInPlace(target, contents, name, Placing::OverWhatStands);
}

bool createFileWhole(const fs::path& path, std::string_view bytes, const std::string& name, mode_t mode) {
  const ByteSource whole = [bytes](const BytePut& put) { put(bytes); };
  return putWholeInPlace(path, {whole, mode & 07777, std::nullopt}, name, Placing::OnlyWhereNone);
}

fs::path writeNewFile(const fs::path& folder, const std::string& name, const std::string& stem,
                      std::string_view extension, std::string_view bytes) {
  return writeNewFile(folder, name, stem, extension, [bytes](const BytePut& put) { put(bytes); });
}

fs::path writeNewFile(const fs::path& folder, const std::string& name, const std::string& stem,
                      std::string_view extension, const ByteSource& source) {
  for (int number = 1; number < 10000; ++number) {
    fs::path path =
        folder / (stem + (number == 1 ? "" : "-" + std::to_string(number)) + std::string(extension));
    // The name is taken first (O_EXCL, 0666 less the umask), so no other
    // file can take it; the contents then arrive whole over our own empty
    // file, which keeps its mode.
    const int reserved = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (reserved < 0) {
      if (errno == EEXIST) continue;
      throw SuiteError(Failure::DeviceFault, name + ": " + std::strerror(errno));
    }
    ::close(reserved);
    try {
      replaceFileAtomically(path, source, path.filename().string(), ReplaceOptions{std::nullopt, false});
    } catch (const SuiteError& error) {
      ::unlink(path.c_str());
      throw SuiteError(Failure::DeviceFault, name + ": " + error.subject());
    } catch (...) {
      // The source failed (the history, say): the name is given back.
      ::unlink(path.c_str());
      throw;
    }
    return path;
  }
  throw SuiteError(Failure::DeviceFault, name + ": " + std::strerror(EEXIST));
}

}  // namespace kov
