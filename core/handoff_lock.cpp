#include "core/handoff_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace kov {
namespace {

namespace fs = std::filesystem;

// The descriptor of a lock passed on to the next program.
constexpr const char* kPassedLock = "KOV_HANDOFF_LOCK";

fs::path folderOf(const fs::path& handoffFile) {
  return handoffFile.parent_path().empty() ? fs::path(".") : handoffFile.parent_path();
}

// The descriptor named in the environment when it is open on `folder`.
FileHandle passedLockOf(const fs::path& folder) {
  const char* text = std::getenv(kPassedLock);
  if (text == nullptr) return {};
  const std::string_view digits(text);
  ::unsetenv(kPassedLock);
  int fd = -1;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
  if (ec != std::errc() || end != digits.data() + digits.size() || fd < 0) return {};
  struct stat passed {};
  struct stat wanted {};
  if (::fstat(fd, &passed) != 0 || ::stat(folder.c_str(), &wanted) != 0 || !S_ISDIR(passed.st_mode) ||
      passed.st_dev != wanted.st_dev || passed.st_ino != wanted.st_ino) {
    return {};
  }
  // Ours now: not passed on to whatever this program starts by itself.
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return FileHandle(fd);
}

}  // namespace

HandoffLock HandoffLock::take(const fs::path& handoffFile, std::chrono::milliseconds wait) {
  FileHandle folder(::open(folderOf(handoffFile).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.isOpen()) return HandoffLock(FileHandle());
  const auto giveUpAt = std::chrono::steady_clock::now() + wait;
  while (::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) return HandoffLock(FileHandle());
    if (std::chrono::steady_clock::now() >= giveUpAt) return HandoffLock(FileHandle());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return HandoffLock(std::move(folder));
}

HandoffLock HandoffLock::received(const fs::path& handoffFile) {
  FileHandle passed = passedLockOf(folderOf(handoffFile));
  // Still held: the lock belongs to the open folder, which the exec kept.
  if (passed.isOpen() && ::flock(passed.get(), LOCK_EX | LOCK_NB) == 0) return HandoffLock(std::move(passed));
  return take(handoffFile);
}

HandoffLock::~HandoffLock() {
  if (!folder_.isOpen()) return;
  // At once, though a process this one forked may still have the folder open.
  ::flock(folder_.get(), LOCK_UN);
  ::unsetenv(kPassedLock);
}

void HandoffLock::passOn() {
  if (!folder_.isOpen()) return;
  ::fcntl(folder_.get(), F_SETFD, 0);
  ::setenv(kPassedLock, std::to_string(folder_.get()).c_str(), 1);
}

}  // namespace kov
