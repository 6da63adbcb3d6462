#include "core/record_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/files.h"
#include "core/member.h"
#include "platform/errors.h"

namespace kov {

RecordLock RecordLock::acquire(const std::filesystem::path& path, const std::string& name, int recordNumber) {
  // A file that may only be read (a read-only folder or disk, or one whose
  // permissions forbid writing) cannot take the member's changes: that is
  // DeviceFault, as are the other failures of opening for writing.
  FileHandle file = openDataFile(path, name, O_RDWR);
  const int fd = file.get();
  // Open-file-description locks: they belong to this open file, so two
  // copies conflict even inside one process, and the lock ends with the
  // program (the descriptor closes on exec and on exit).
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(recordNumber - 1) * static_cast<off_t>(MemberRecord::kSize);
  lock.l_len = static_cast<off_t>(MemberRecord::kSize);
  if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
    const int error = errno;
    // A file system that cannot lock (some network shares) leaves the
    // record unguarded, as it was before there were locks, rather than shut
    // the member out of the log.
    if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS)
      return RecordLock(std::move(file), path, name, recordNumber);
    if (error == EAGAIN || error == EACCES) {
      throw SuiteError(Failure::InUse, "the log of record " + std::to_string(recordNumber) +
                                           " is being edited in another copy of the suite");
    }
    throw SuiteError(Failure::DeviceFault, name + ": " + std::strerror(error));
  }
  return RecordLock(std::move(file), path, name, recordNumber);
}

RecordLock::RecordLock(FileHandle file, const std::filesystem::path& path, const std::string& name,
                       int recordNumber)
    : fd_(file.get()) {
  // Held: a copy beside the file from a write of this record that was cut
  // short is finished now, and a copy that is not this file's goes.
  try {
    MemberFile(path, name).settleCopy(recordNumber);
  } catch (const SuiteError&) {
    // It stays, trusted or not as before, for the next holder.
  }
  static_cast<void>(file.release());
}

void settleRecordCopies(const MemberFile& file) {
  for (const int n : file.waitingCopies()) {
    try {
      RecordLock::acquire(file.path(), file.name(), n);
    } catch (const SuiteError&) {
      // Being edited elsewhere: its editor settles it.
    }
  }
}

RecordLock& RecordLock::operator=(RecordLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

RecordLock::~RecordLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kov
