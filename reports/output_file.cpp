#include "reports/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/errors.h"

namespace kov::reports {
namespace {

struct WriteResult {
  bool ok = true;
  int error = 0;
};

// Writes all of `bytes`, flushes and closes `fd`.
WriteResult writeAndClose(int fd, std::string_view bytes) {
  WriteResult result;
  while (result.ok && !bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = {false, errno};
    else bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (result.ok && ::fsync(fd) != 0 && errno != EINVAL) result = {false, errno};
  if (::close(fd) != 0 && result.ok) result = {false, errno};
  return result;
}

// A temporary name beside `path` that nothing else uses, created with O_EXCL
// so the umask decides who may read it.
std::optional<std::filesystem::path> createBeside(const std::filesystem::path& path, int& fd, int& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::filesystem::path temp = path;
    temp.replace_filename("." + path.filename().string() + "." + std::to_string(::getpid()) + "." +
                          std::to_string(attempt) + ".part");
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return temp;
    error = errno;
    if (error != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

void syncFolder(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Puts `bytes` in place of `path` by way of a file beside it.
WriteResult replaceWhole(const std::filesystem::path& path, std::string_view bytes) {
  int fd = -1;
  int error = 0;
  const auto temp = createBeside(path, fd, error);
  if (!temp) return {false, error};
  WriteResult result = writeAndClose(fd, bytes);
  if (result.ok && ::rename(temp->c_str(), path.c_str()) != 0) result = {false, errno};
  if (!result.ok) ::unlink(temp->c_str());
  else syncFolder(path);
  return result;
}

}  // namespace

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  const WriteResult result = replaceWhole(path, bytes);
  if (!result.ok) {
    throw SuiteError(Failure::DeviceFault, path.string() + " cannot be written: " + std::strerror(result.error));
  }
}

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
    // The name is taken first, so no other printout can take it; the
    // contents then arrive whole by a rename over our own empty file.
    const int reserved = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (reserved < 0) {
      if (errno == EEXIST) continue;
      folderFailed(name, errno);
    }
    ::close(reserved);
    const WriteResult result = replaceWhole(path, bytes);
    if (!result.ok) {
      ::unlink(path.c_str());
      folderFailed(name, result.error);
    }
    return path;
  }
  folderFailed(name, EEXIST);
}

}  // namespace kov::reports
