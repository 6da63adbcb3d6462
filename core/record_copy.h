#pragma once
// The copy of a record that waits beside kov.db2 while the record is written
// in place (".kov.db2.N.new"). It belongs to one kov.db2 and one write: it
// names the file (device, inode, birth time), the record, the bytes the
// record held before the write and the bytes it gets, and ends in a
// checksum. A copy is trusted only when all of it fits the file as it is:
// a copy left beside another file (a backup put back, a file moved away), a
// copy of another user or one that others may write is never read.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kov {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t bornSeconds = 0;  // 0 where the file system keeps no birth time
  std::uint32_t bornNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Throws nothing; an identity of zeros when the file cannot be looked at.
FileIdentity fileIdentity(int fd);

// The bytes of the copy for a write of record `recordNumber` of the file
// `file`, which turns `before` into `after` (both one record long).
std::string encodeRecordCopy(const FileIdentity& file, int recordNumber, std::string_view before,
                             std::string_view after);

// The record's new bytes when the copy at `copyPath` is a whole copy made by
// the owner of kov.db2 (open as `memberFd`) for this file and this record,
// and the record now holds, byte by byte, its old or its new bytes
// (`current`): a write in place that the copy covers. Otherwise nothing.
std::optional<std::string> trustedRecordCopy(const std::filesystem::path& copyPath, int memberFd,
                                             int recordNumber, std::string_view current);

}  // namespace kov
