#pragma once
// Reading and writing the suite's data files with the suite's failures.
// Only regular files are data files: a FIFO, a device or a folder of the
// same name is refused without waiting on it, and a link that leads
// nowhere (a drive that is not mounted) is never replaced by a new file.
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kov {

// An open file that is closed when it goes.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // Closes now, so that a failing close is seen; 0 or -1 with errno.
  int close();
  // Hands the descriptor over; the handle no longer closes it.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_ = -1;
};

// The most a one-line file (kov.ovl, kov.cnf) may hold; more is not one.
inline constexpr std::size_t kOneLineFileLimit = 4096;

// Opens a data file (O_RDONLY, O_WRONLY or O_RDWR in `flags`) without
// blocking on it. Throws SuiteError: FileNotFound when it is missing,
// DiskNotReady when it is a link to something missing or cannot be read,
// BadFileFormat ("kov.cnf is not a regular file") when it is no file,
// DeviceFault when it cannot be opened for writing.
FileHandle openDataFile(const std::filesystem::path& path, const std::string& name, int flags);

// The whole file, refusing one larger than `limit` bytes (BadFileFormat).
// Throws as openDataFile does. `name` is the name the user knows.
std::string readWholeFile(const std::filesystem::path& path, const std::string& name,
                          std::size_t limit = static_cast<std::size_t>(-1));

struct ReplaceOptions {
  // The new file's mode; without it the mode of the file it replaces, or
  // 0666 less the umask for a file that is new.
  std::optional<mode_t> mode;
  // A link is kept and its target replaced; a file of the suite's own that
  // nobody should have made a link replaces the link itself.
  bool followLink = true;
};

// Replaces the file by `bytes` so that a crash leaves either the old file or
// the new one: a new file is written beside it, flushed, and renamed over it.
// Throws SuiteError(DeviceFault) and leaves the old file when it cannot,
// BadFileFormat when what stands there is not a regular file or is a link
// of another user (only this user's and the system's are followed), DiskNotReady
// when it is a link into a folder that is not there.
void replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, const std::string& name,
                           const ReplaceOptions& options = {});

// A new file's bytes handed over piece by piece as they are made, so that a
// long file is never held whole: each piece goes to `put`, which is false
// once the file cannot take more (the failure is thrown at the end).
using BytePut = std::function<bool(std::string_view)>;
using ByteSource = std::function<void(const BytePut& put)>;
// The same as above with the bytes from `source`. What `source` throws
// leaves the old file as it was, nothing beside it, and goes on up.
void replaceFileAtomically(const std::filesystem::path& path, const ByteSource& source,
                           const std::string& name, const ReplaceOptions& options = {});

// Writes `bytes` into a new file `path` that must not exist yet, whole or
// not at all (written beside it first). Returns false when `path` exists.
bool createFileWhole(const std::filesystem::path& path, std::string_view bytes, const std::string& name,
                     mode_t mode);

// Writes `bytes` to a new file in `folder` named stem + extension, or stem +
// "-2" + extension, "-3"...: never over a file that is there, never seen half
// written, 0666 less the umask. Returns its path. Throws
// SuiteError(DeviceFault) "<name>: <reason>" when the folder cannot take the
// file, `name` being how the message names the folder.
std::filesystem::path writeNewFile(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& stem, std::string_view extension,
                                   std::string_view bytes);
// The same with the bytes handed over piece by piece as `source` makes
// them; when `source` throws, no file is left and its exception goes on.
std::filesystem::path writeNewFile(const std::filesystem::path& folder, const std::string& name,
                                   const std::string& stem, std::string_view extension,
                                   const ByteSource& source);

// What stands at `path`, looked at without waiting on it, when it is no
// regular file: "is a folder", or "is not a regular file" (a FIFO, a
// device, a socket). Nothing for a regular file or nothing there.
std::optional<std::string> notARegularFile(const std::filesystem::path& path);

// Renames `from` to `to` unless a file stands there; false with errno
// (EEXIST: the name is taken) when it does not.
bool renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// The file a chain of links ends at (the path itself when it is no link);
// the end may not exist.
std::filesystem::path linkTarget(const std::filesystem::path& path);

}  // namespace kov
