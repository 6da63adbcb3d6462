#include "core/record_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files.h"
#include "core/member.h"

namespace kov {
namespace {

constexpr std::string_view kMagic = "KOVCOPY1";
constexpr std::size_t kIdentitySize = 8 + 8 + 8 + 4;
// Layout by offset: magic 0, identity 8, record number 36, old bytes 40, new bytes 814, checksum
// 1588; 1596 bytes in all. Writer and reader both depend on this order.
constexpr std::size_t kBodySize = kMagic.size() + kIdentitySize + 4 + 2 * MemberRecord::kSize;
constexpr std::size_t kCopySize = kBodySize + 8;

void putNumber(std::string& out, std::uint64_t value, int bytes) {
  // Lowest byte first, whatever the machine's own order: 774 in 4 bytes becomes 06 03 00 00.
  for (int k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

std::uint64_t number(std::string_view in, std::size_t offset, int bytes) {
  std::uint64_t value = 0;
  for (int k = bytes - 1; k >= 0; --k) {
    value = (value << 8) | static_cast<unsigned char>(in[offset + static_cast<std::size_t>(k)]);
  }
  return value;
}

// FNV-1a: catches a copy cut short or garbled, which is all it is for.
std::uint64_t checksum(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return hash;
}

void putIdentity(std::string& out, const FileIdentity& file) {
  putNumber(out, file.device, 8);
  putNumber(out, file.inode, 8);
  putNumber(out, static_cast<std::uint64_t>(file.bornSeconds), 8);
  putNumber(out, file.bornNanoseconds, 4);
}

// Whether the copy may be trusted at all: a regular file of kov.db2's owner
// that grants no one a write that kov.db2 does not grant.
bool safeToRead(const struct stat& copy, const struct stat& members) {
  // On the mode test: a 0664 copy beside a 0644 member file leaves 0020 and is refused; beside a
  // 0664 file it passes.
  return S_ISREG(copy.st_mode) && copy.st_uid == members.st_uid && copy.st_nlink == 1 &&
         (copy.st_mode & 0022 & ~members.st_mode) == 0 && copy.st_size == static_cast<off_t>(kCopySize);
}

}  // namespace

FileIdentity fileIdentity(int fd) {
  FileIdentity identity;
  struct statx info {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_INO | STATX_BTIME, &info) == 0) {
    identity.device = (static_cast<std::uint64_t>(info.stx_dev_major) << 32) | info.stx_dev_minor;
    identity.inode = info.stx_ino;
    // Without a birth time the identity rests on device and inode alone.
    if ((info.stx_mask & STATX_BTIME) != 0) {
      identity.bornSeconds = info.stx_btime.tv_sec;
      identity.bornNanoseconds = info.stx_btime.tv_nsec;
    }
  }
  return identity;
}

std::string encodeRecordCopy(const FileIdentity& file, int recordNumber, std::string_view before,
                             std::string_view after) {
  std::string out(kMagic);
  putIdentity(out, file);
  putNumber(out, static_cast<std::uint32_t>(recordNumber), 4);
  out += before;
  out += after;
  // Has to come last, as the checksum covers all that was put before it. The lengths of `before`
  // and `after` are not checked here.
  putNumber(out, checksum(out), 8);
  return out;
}

std::optional<std::string> trustedRecordCopy(const std::filesystem::path& copyPath, int memberFd,
                                             int recordNumber, std::string_view current) {
  const FileHandle fd(::open(copyPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd.isOpen()) return std::nullopt;
  struct stat copy {
  }, members{};
  if (::fstat(fd.get(), &copy) != 0 || ::fstat(memberFd, &members) != 0 || !safeToRead(copy, members)) {
    return std::nullopt;
  }
  std::string bytes(kCopySize + 1, '\0');
  const ssize_t n = ::pread(fd.get(), bytes.data(), bytes.size(), 0);
  if (n != static_cast<ssize_t>(kCopySize)) return std::nullopt;
  bytes.resize(kCopySize);
  const std::string_view body = std::string_view(bytes).substr(0, kBodySize);
  if (number(bytes, kBodySize, 8) != checksum(body) || body.substr(0, kMagic.size()) != kMagic)
    return std::nullopt;

  std::string identity;
  putIdentity(identity, fileIdentity(memberFd));
  if (body.substr(kMagic.size(), kIdentitySize) != identity) return std::nullopt;
  if (number(bytes, kMagic.size() + kIdentitySize, 4) != static_cast<std::uint32_t>(recordNumber)) {
    return std::nullopt;
  }
  const std::size_t beforeAt = kMagic.size() + kIdentitySize + 4;
  const std::string_view before = body.substr(beforeAt, MemberRecord::kSize);
  const std::string_view after = body.substr(beforeAt + MemberRecord::kSize, MemberRecord::kSize);
  if (current.size() != MemberRecord::kSize) return std::nullopt;
  // A write in place changes bytes only from the old to the new ones.
  for (std::size_t k = 0; k < current.size(); ++k) {
    if (current[k] != before[k] && current[k] != after[k]) return std::nullopt;
  }
  return std::string(after);
}

}  // namespace kov
