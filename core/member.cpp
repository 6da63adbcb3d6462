#include "core/member.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "core/files.h"
#include "platform/errors.h"

namespace kov {
namespace {

constexpr auto kRecordSize = static_cast<off_t>(MemberRecord::kSize);

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so that a failing close is seen.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

[[noreturn]] void fail(Failure failure, const std::string& name, int error) {
  throw SuiteError(failure, name + ": " + std::strerror(error));
}

FileDescriptor openFile(const std::filesystem::path& path, const std::string& name, int flags) {
  // The mode counts only when O_CREAT makes the file (less the umask).
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw SuiteError(Failure::FileNotFound, name);
    fail((flags & O_ACCMODE) == O_RDONLY ? Failure::DiskNotReady : Failure::DeviceFault, name, errno);
  }
  return FileDescriptor(fd);
}

off_t fileSize(const FileDescriptor& fd, const std::string& name) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail(Failure::DiskNotReady, name, errno);
  return info.st_size;
}

// A file that is not a whole number of records is damaged somewhere: no
// record in it can be trusted to lie where its number says, so nothing is
// read from it or written into it.
off_t wholeRecordsSize(const FileDescriptor& fd, const std::string& name) {
  const off_t size = fileSize(fd, name);
  if (size % kRecordSize != 0) throw SuiteError(Failure::BadFileFormat, damagedMemberFileText(name, size));
  return size;
}

bool writeAt(int fd, const std::string& bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Two copies of the suite adding a member at the same moment would both
// write at the same end of the file: each waits for a lock on one byte past
// the last record that a 16-bit record number can name (no record lock ever
// covers it), and measures the file only once it holds it.
void lockForAppend(const FileDescriptor& fd, const std::string& name) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 32767 * kRecordSize;
  lock.l_len = 1;
  while (::fcntl(fd.get(), F_OFD_SETLKW, &lock) != 0) {
    // Without locks on this file system the member is added as before.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return;
    if (errno != EINTR) fail(Failure::DeviceFault, name, errno);
  }
}

// The new bytes of a record whose write in place may not have finished. It
// was renamed into place whole, so any file of the right size is the record.
std::optional<std::string> pendingRecord(const std::filesystem::path& pending) {
  const int fd = ::open(pending.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes(MemberRecord::kSize + 1, ' ');
  const ssize_t n = ::pread(fd, bytes.data(), bytes.size(), 0);
  ::close(fd);
  if (n != static_cast<ssize_t>(MemberRecord::kSize)) return std::nullopt;
  bytes.resize(MemberRecord::kSize);
  return bytes;
}

}  // namespace

std::string damagedMemberFileText(const std::string& name, long long size) {
  return name + " holds " + std::to_string(size) + " bytes, not a whole number of 774-byte member records";
}

MemberRecord MemberRecord::fromBytes(std::string_view bytes) {
  MemberRecord record;
  std::copy_n(bytes.begin(), std::min(bytes.size(), kSize), record.bytes_.begin());
  return record;
}

void MemberRecord::setHeight(std::int16_t feet, std::int16_t inches) {
  const auto put = [this](std::size_t offset, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    bytes_[offset] = static_cast<std::uint8_t>(bits & 0xFF);
    bytes_[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
  };
  put(38, feet);
  put(40, inches);
}

std::string MemberRecord::field(std::size_t offset, std::size_t width) const {
  return {bytes_.begin() + static_cast<std::ptrdiff_t>(offset),
          bytes_.begin() + static_cast<std::ptrdiff_t>(offset + width)};
}

void MemberRecord::setField(std::size_t offset, std::size_t width, std::string_view text) {
  const std::string value = fitted(text, width);
  std::copy(value.begin(), value.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::int16_t MemberRecord::integer(std::size_t offset) const {
  return static_cast<std::int16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

MemberRecord MemberFile::read(int recordNumber) const {
  if (recordNumber <= 0) throw SuiteError(Failure::BadRecordNumber, name_ + " record " + std::to_string(recordNumber));
  FileDescriptor fd = openFile(path_, name_, O_RDONLY);
  const off_t offset = (recordNumber - 1) * kRecordSize;
  if (wholeRecordsSize(fd, name_) < offset + kRecordSize) {
    throw SuiteError(Failure::BadRecordNumber, name_ + " record " + std::to_string(recordNumber));
  }
  std::string bytes(MemberRecord::kSize, ' ');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(fd.get(), bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(Failure::DiskNotReady, name_, errno);
    if (n == 0) throw SuiteError(Failure::BadRecordNumber, name_ + " record " + std::to_string(recordNumber));
    done += static_cast<std::size_t>(n);
  }
  if (auto pending = pendingRecord(pendingRecordPath(recordNumber))) bytes = std::move(*pending);
  return MemberRecord::fromBytes(bytes);
}

std::string MemberFile::readAll() const {
  std::string bytes = readWholeFile(path_, name_);
  if (bytes.size() % MemberRecord::kSize != 0) {
    throw SuiteError(Failure::BadFileFormat, damagedMemberFileText(name_, static_cast<long long>(bytes.size())));
  }
  const int records = static_cast<int>(bytes.size() / MemberRecord::kSize);
  for (int n = 1; n <= records; ++n) {
    if (auto pending = pendingRecord(pendingRecordPath(n))) {
      bytes.replace(static_cast<std::size_t>(n - 1) * MemberRecord::kSize, MemberRecord::kSize, *pending);
    }
  }
  return bytes;
}

std::filesystem::path MemberFile::pendingRecordPath(int recordNumber) const {
  return path_.parent_path() / ("." + path_.filename().string() + "." + std::to_string(recordNumber) + ".new");
}

void MemberFile::write(int recordNumber, const MemberRecord& record) const {
  if (recordNumber <= 0) throw SuiteError(Failure::BadRecordNumber, name_ + " record " + std::to_string(recordNumber));
  FileDescriptor fd = openFile(path_, name_, O_WRONLY);
  const off_t offset = (recordNumber - 1) * kRecordSize;
  if (wholeRecordsSize(fd, name_) < offset + kRecordSize) {
    throw SuiteError(Failure::BadRecordNumber, name_ + " record " + std::to_string(recordNumber));
  }
  // The whole record goes beside the file first: a write in place can be cut
  // between the pages the record spans, and readers then take it from there.
  // A folder that takes no new file leaves only the write in place.
  const std::filesystem::path pending = pendingRecordPath(recordNumber);
  bool staged = true;
  try {
    replaceFileAtomically(pending, record.bytes(), name_);
  } catch (const SuiteError&) {
    staged = false;
  }
  const auto failWrite = [&](int error) {
    if (staged) ::unlink(pending.c_str());
    fail(Failure::DeviceFault, name_, error);
  };
  if (!writeAt(fd.get(), record.bytes(), offset)) failWrite(errno);
  if (::fsync(fd.get()) != 0) failWrite(errno);
  if (fd.close() != 0) failWrite(errno);
  if (staged) ::unlink(pending.c_str());
}

int MemberFile::append(const MemberRecord& record) const {
  FileDescriptor fd = openFile(path_, name_, O_WRONLY | O_CREAT);
  lockForAppend(fd, name_);
  const off_t size = wholeRecordsSize(fd, name_);
  if (!writeAt(fd.get(), record.bytes(), size)) {
    const int error = errno;
    if (::ftruncate(fd.get(), size) != 0) {
      // The file keeps a partial record; the next start reports its size.
    }
    fail(Failure::DeviceFault, name_, error);
  }
  if (::fsync(fd.get()) != 0) fail(Failure::DeviceFault, name_, errno);
  if (fd.close() != 0) fail(Failure::DeviceFault, name_, errno);
  return static_cast<int>(size / kRecordSize) + 1;
}

int MemberFile::count() const {
  FileDescriptor fd = openFile(path_, name_, O_RDONLY);
  const off_t size = wholeRecordsSize(fd, name_);
  return static_cast<int>(size / kRecordSize);
}

std::string fitted(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string displayName(const MemberRecord& record, Program program) {
  std::string last = record.lastName();
  while (!last.empty() && last.back() == ' ') last.pop_back();
  const std::size_t n = 23 - last.size();
  std::string name = last + ", " + record.firstName().substr(0, n);
  if (program == Program::Estimate || program == Program::Analysis) name = fitted(name, 23);
  return name;
}

std::string guestDisplayName(std::string_view personName) { return fitted(personName, 23); }

std::string memberEntryName(std::string_view name) { return fitted(name, 25); }

std::string memberLabel(char typeLetter) {
  return typeLetter == 'r' ? "Runner: " : typeLetter == 'w' ? "Walker: " : "Cycler: ";
}

std::string shortMemberLabel(char typeLetter) {
  return typeLetter == 'r' ? "Runner" : typeLetter == 'w' ? "Walker" : "Cycler";
}

std::string titleLineLabel(char typeLetter, Program program) {
  if (program == Program::Analysis) return memberLabel(typeLetter);
  if (typeLetter == 'r' || typeLetter == 'w' || typeLetter == 'c') return memberLabel(typeLetter);
  return "";
}

}  // namespace kov
