#pragma once
// One copy of the suite at a time edits a member's record: the editor holds
// an advisory lock on the record's bytes in kov.db2 for as long as it runs.
// Programs that only read take no lock and are never held up.
#include <filesystem>
#include <string>

#include "core/files.h"

namespace kov {

class RecordLock {
 public:
  // Locks record `recordNumber`; throws SuiteError(InUse) when another copy
  // holds it, FileNotFound / DeviceFault when the file cannot be opened.
  static RecordLock acquire(const std::filesystem::path& path, const std::string& name, int recordNumber);

  RecordLock(RecordLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RecordLock& operator=(RecordLock&& other) noexcept;
  RecordLock(const RecordLock&) = delete;
  RecordLock& operator=(const RecordLock&) = delete;
  ~RecordLock();

 private:
  RecordLock(FileHandle file, const std::filesystem::path& path, const std::string& name, int recordNumber);
  int fd_;
};

class MemberFile;
// Settles every record copy waiting beside the file (see
// MemberFile::settleCopy) whose record no other copy of the suite edits.
void settleRecordCopies(const MemberFile& file);

}  // namespace kov
