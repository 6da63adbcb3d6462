#include "core/member.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <span>
#include <system_error>
#include <type_traits>

#include "core/files.h"
#include "core/record_copy.h"
#include "platform/errors.h"

namespace kov {
namespace {

constexpr auto kRecordSize = static_cast<off_t>(MemberRecord::kSize);

[[noreturn]] void fail(Failure failure, const std::string& name, int error) {
  throw SuiteError(failure, name + ": " + std::strerror(error));
}

[[noreturn]] void badRecordNumber(const std::string& name, int recordNumber) {
  throw SuiteError(Failure::BadRecordNumber, name + " record " + std::to_string(recordNumber));
}

off_t fileSize(const FileHandle& fd, const std::string& name) {
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail(Failure::DiskNotReady, name, errno);
  return info.st_size;
}

// Bytes past the last whole record can only be a member whose adding was
// cut short: they are no record, and the records before them are sound.
off_t wholeRecordsSize(off_t size) {
  return size - size % kRecordSize;
}

bool writeAt(int fd, std::string_view bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// False at the end of the file or on a failure (errno says which: 0 at the end).
bool readAt(int fd, std::span<char> bytes, off_t offset) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pread(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = 0;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string recordAt(const FileHandle& fd, const std::string& name, int recordNumber) {
  std::string bytes(MemberRecord::kSize, ' ');
  if (!readAt(fd.get(), bytes, (recordNumber - 1) * kRecordSize)) {
    if (errno == 0) badRecordNumber(name, recordNumber);
    fail(Failure::DiskNotReady, name, errno);
  }
  return bytes;
}

// Two copies of the suite adding a member at the same moment would both
// write at the same end of the file: each waits for a lock on one byte past
// the last record that a 16-bit record number can name (no record lock ever
// covers it), and measures the file only once it holds it.
void lockForAppend(const FileHandle& fd, const std::string& name) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = MemberFile::kMostRecords * kRecordSize;
  lock.l_len = 1;
  while (::fcntl(fd.get(), F_OFD_SETLKW, &lock) != 0) {
    // Without locks on this file system the member is added as before.
    if (errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS) return;
    if (errno != EINTR) fail(Failure::DeviceFault, name, errno);
  }
}

// kov.db2 for adding a member; made when it is missing, but never through a
// link that leads nowhere.
FileHandle openForAppend(const std::filesystem::path& path, const std::string& name) {
  for (;;) {
    try {
      return openDataFile(path, name, O_RDWR);
    } catch (const SuiteError& error) {
      if (error.failure() != Failure::FileNotFound) throw;
    }
    FileHandle made(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (made.isOpen()) return made;
    if (errno != EEXIST) fail(Failure::DeviceFault, name, errno);
  }
}

// Why the copy could not go beside the file, in the user's words.
std::string reasonOf(const SuiteError& error) {
  const std::string& said = error.subject();
  const auto says = [&](int code) { return said.find(std::strerror(code)) != std::string::npos; };
  if (says(ENOSPC) || says(EDQUOT)) return "the disk is full";
  if (says(EROFS)) return "the disk is read-only";
  if (says(EACCES) || says(EPERM)) return "the folder takes no new file";
  return "no copy can be put beside " + said.substr(0, said.find(' '));
}

std::vector<int> copiesBeside(const std::filesystem::path& path, int records) {
  const std::string prefix = "." + path.filename().string() + ".";
  std::vector<int> numbers;
  std::error_code ec;
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".new") != 0) {
      continue;
    }
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
      continue;
    const int n = std::stoi(digits);
    if (n >= 1 && n <= records) numbers.push_back(n);
  }
  return numbers;
}

}  // namespace

std::string damagedMemberFileText(const std::string& name, long long size) {
  const long long whole = size / static_cast<long long>(MemberRecord::kSize);
  return name + " holds " + std::to_string(size) + " bytes: " + std::to_string(whole) +
         (whole == 1 ? " whole member record and " : " whole member records and ") + "" +
         std::to_string(size - whole * static_cast<long long>(MemberRecord::kSize)) +
         " bytes of one whose adding was cut short";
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

namespace {

// Every whole record into `bytes`, which the caller sized as measured on
// `fd`: a record whose write another copy left unfinished is read as that
// copy finishes it.
void readWholeRecords(const MemberFile& file, const FileHandle& fd, std::span<char> bytes) {
  const std::string& name = file.name();
  if (!readAt(fd.get(), bytes, 0)) {
    // Shorter than it measured: cut meanwhile, or unreadable.
    if (errno != 0) fail(Failure::DiskNotReady, name, errno);
    throw SuiteError(Failure::DiskNotReady, name + " changed while it was read");
  }
  const int records = static_cast<int>(bytes.size() / MemberRecord::kSize);
  for (const int n : copiesBeside(file.path(), records)) {
    const auto at = static_cast<std::size_t>(n - 1) * MemberRecord::kSize;
    if (auto copy = trustedRecordCopy(file.pendingRecordPath(n), fd.get(), n,
                                      std::string_view(bytes.data() + at, MemberRecord::kSize))) {
      std::copy_n(copy->begin(), std::min(copy->size(), MemberRecord::kSize),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
}

}  // namespace

MemberRecord MemberFile::read(int recordNumber) const {
  if (recordNumber <= 0) badRecordNumber(name_, recordNumber);
  const FileHandle fd = openDataFile(path_, name_, O_RDONLY);
  if (wholeRecordsSize(fileSize(fd, name_)) < recordNumber * kRecordSize)
    badRecordNumber(name_, recordNumber);
  // A save in another copy may be writing the record right now: what it
  // wrote last waits beside the file until its write in place is over, and
  // a record that reads the same twice around that look was not being
  // written in between.
  std::string bytes = recordAt(fd, name_, recordNumber);
  for (int attempt = 0;; ++attempt) {
    if (auto copy = trustedRecordCopy(pendingRecordPath(recordNumber), fd.get(), recordNumber, bytes)) {
      return MemberRecord::fromBytes(*copy);
    }
    std::string again = recordAt(fd, name_, recordNumber);
    if (again == bytes || attempt == 10) return MemberRecord::fromBytes(again);
    bytes = std::move(again);
  }
}

std::string MemberFile::readAll() const {
  const FileHandle fd = openDataFile(path_, name_, O_RDONLY);
  std::string bytes(static_cast<std::size_t>(wholeRecordsSize(fileSize(fd, name_))), ' ');
  readWholeRecords(*this, fd, bytes);
  return bytes;
}

std::vector<MemberRecord> MemberFile::readAllRecords() const {
  static_assert(sizeof(MemberRecord) == MemberRecord::kSize && std::is_standard_layout_v<MemberRecord>,
                "a record is its bytes and nothing else");
  const FileHandle fd = openDataFile(path_, name_, O_RDONLY);
  const auto size = static_cast<std::size_t>(wholeRecordsSize(fileSize(fd, name_)));
  std::vector<MemberRecord> records(size / MemberRecord::kSize);
  readWholeRecords(*this, fd, std::span<char>(reinterpret_cast<char*>(records.data()), size));
  return records;
}

std::vector<int> MemberFile::waitingCopies() const {
  return copiesBeside(path_, kMostRecords);
}

std::filesystem::path MemberFile::pendingRecordPath(int recordNumber) const {
  return path_.parent_path() /
         ("." + path_.filename().string() + "." + std::to_string(recordNumber) + ".new");
}

RecordWrite MemberFile::write(int recordNumber, const MemberRecord& record) const {
  if (recordNumber <= 0) badRecordNumber(name_, recordNumber);
  FileHandle fd = openDataFile(path_, name_, O_RDWR);
  const off_t offset = (recordNumber - 1) * kRecordSize;
  if (wholeRecordsSize(fileSize(fd, name_)) < offset + kRecordSize) badRecordNumber(name_, recordNumber);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail(Failure::DeviceFault, name_, errno);
  const std::string before = recordAt(fd, name_, recordNumber);

  // The whole record goes beside the file first: a write in place can be cut
  // between the pages the record spans, and readers then take it from there.
  // A folder that takes no new file (a full disk) leaves only the write in
  // place, which needs no new space: the log is stored, and the caller told.
  const std::filesystem::path pending = pendingRecordPath(recordNumber);
  RecordWrite outcome;
  try {
    replaceFileAtomically(pending,
                          encodeRecordCopy(fileIdentity(fd.get()), recordNumber, before, record.bytes()),
                          name_, {.mode = info.st_mode & 0777, .followLink = false});
  } catch (const SuiteError& error) {
    outcome.guarded = false;
    outcome.unguardedReason = reasonOf(error);
  }
  const auto failWrite = [&](int error) {
    // The old bytes back where it can be done; otherwise the whole new
    // record stays beside the file, so no reader meets a mix.
    if (outcome.guarded && writeAt(fd.get(), before, offset) && ::fsync(fd.get()) == 0)
      ::unlink(pending.c_str());
    fail(Failure::DeviceFault, name_, error);
  };
  if (!writeAt(fd.get(), record.bytes(), offset)) failWrite(errno);
  if (::fsync(fd.get()) != 0) failWrite(errno);
  if (fd.close() != 0) fail(Failure::DeviceFault, name_, errno);
  if (outcome.guarded) ::unlink(pending.c_str());
  return outcome;
}

int MemberFile::append(const MemberRecord& record) const {
  const FileHandle fd = openForAppend(path_, name_);
  lockForAppend(fd, name_);
  const off_t size = fileSize(fd, name_);
  if (size % kRecordSize != 0) throw SuiteError(Failure::BadFileFormat, damagedMemberFileText(name_, size));
  const int number = static_cast<int>(size / kRecordSize) + 1;
  if (number > kMostRecords) {
    throw SuiteError(Failure::Overflow,
                     name_ + " is full: it holds " + std::to_string(kMostRecords) + " members");
  }
  // A copy of that number left from an earlier file is never the new member's.
  ::unlink(pendingRecordPath(number).c_str());
  if (!writeAt(fd.get(), record.bytes(), size)) {
    const int error = errno;
    if (::ftruncate(fd.get(), size) != 0) {
      // The file keeps a partial record; the next menu start offers to cut it.
    }
    fail(Failure::DeviceFault, name_, error);
  }
  if (::fsync(fd.get()) != 0) fail(Failure::DeviceFault, name_, errno);
  return number;
}

int MemberFile::count() const {
  const FileHandle fd = openDataFile(path_, name_, O_RDONLY);
  return static_cast<int>(fileSize(fd, name_) / kRecordSize);
}

MemberFileEnd MemberFile::end() const {
  FileHandle fd;
  try {
    fd = openDataFile(path_, name_, O_RDWR);
    // An add in progress in another copy ends before the file is measured.
    lockForAppend(fd, name_);
  } catch (const SuiteError& error) {
    if (error.failure() != Failure::DeviceFault) throw;
    fd = openDataFile(path_, name_, O_RDONLY);  // a file we may only read
  }
  const off_t size = fileSize(fd, name_);
  return {static_cast<int>(size / kRecordSize), static_cast<long long>(size % kRecordSize)};
}

std::filesystem::path MemberFile::cutUnfinishedTail() const {
  FileHandle fd = openDataFile(path_, name_, O_RDWR);
  lockForAppend(fd, name_);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) fail(Failure::DeviceFault, name_, errno);
  if (info.st_size % kRecordSize == 0) return {};
  std::string whole(static_cast<std::size_t>(info.st_size), ' ');
  if (!readAt(fd.get(), whole, 0)) fail(Failure::DiskNotReady, name_, errno == 0 ? EIO : errno);
  std::filesystem::path kept;
  for (int k = 1; kept.empty(); ++k) {
    if (k > 999) fail(Failure::DeviceFault, name_, EEXIST);
    const std::filesystem::path candidate = nextRepairCopyPath();
    if (createFileWhole(candidate, whole, name_, info.st_mode & 0777)) kept = candidate;
  }
  if (::ftruncate(fd.get(), wholeRecordsSize(info.st_size)) != 0 || ::fsync(fd.get()) != 0) {
    fail(Failure::DeviceFault, name_, errno);
  }
  if (fd.close() != 0) fail(Failure::DeviceFault, name_, errno);
  return kept;
}

std::filesystem::path MemberFile::nextRepairCopyPath() const {
  for (int k = 1;; ++k) {
    std::filesystem::path candidate = path_.parent_path() / (path_.filename().string() + ".before-repair" +
                                                             (k == 1 ? "" : "-" + std::to_string(k)));
    struct stat info {};
    if (::lstat(candidate.c_str(), &info) != 0 || k >= 999) return candidate;
  }
}

void MemberFile::settleCopy(int recordNumber) const {
  const std::filesystem::path pending = pendingRecordPath(recordNumber);
  struct stat copy {};
  if (::lstat(pending.c_str(), &copy) != 0) return;
  FileHandle fd = openDataFile(path_, name_, O_RDWR);
  std::optional<std::string> after;
  if (recordNumber * kRecordSize <= wholeRecordsSize(fileSize(fd, name_))) {
    after = trustedRecordCopy(pending, fd.get(), recordNumber, recordAt(fd, name_, recordNumber));
  }
  if (after) {
    // Finish the write that was cut short; the copy stays if that fails.
    if (!writeAt(fd.get(), *after, (recordNumber - 1) * kRecordSize) || ::fsync(fd.get()) != 0) {
      fail(Failure::DeviceFault, name_, errno);
    }
  }
  ::unlink(pending.c_str());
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

std::string guestDisplayName(std::string_view personName) {
  return fitted(personName, 23);
}

std::string memberEntryName(std::string_view name) {
  return fitted(name, 25);
}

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
