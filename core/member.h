#pragma once
// The member record file kov.db2: 774-byte records numbered from 1, and the
// names and labels the programs derive from a record.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kov {

// Which program is running; names and labels differ between them.
enum class Program { Estimate, VitalLog, Analysis, Menu };

class MemberRecord {
 public:
  static constexpr std::size_t kSize = 774;
  static constexpr std::size_t kLogAreaOffset = 513;
  static constexpr std::size_t kLogAreaSize = 261;
  static constexpr std::size_t kLastNameWidth = 20;
  static constexpr std::size_t kFirstNameWidth = 15;

  // A record of blanks: nine empty log entries, no names.
  MemberRecord() { bytes_.fill(' '); }
  static MemberRecord fromBytes(std::string_view bytes);

  char typeLetter() const { return static_cast<char>(bytes_[0]); }
  std::string lastName() const { return field(2, kLastNameWidth); }
  std::string firstName() const { return field(22, kFirstNameWidth); }
  char sexLetter() const { return static_cast<char>(bytes_[37]); }
  std::int16_t heightFeet() const { return integer(38); }
  std::int16_t heightInches() const { return integer(40); }
  std::string logArea() const { return field(kLogAreaOffset, kLogAreaSize); }

  void setTypeLetter(char letter) { bytes_[0] = static_cast<std::uint8_t>(letter); }
  void setLastName(std::string_view name) { setField(2, kLastNameWidth, name); }
  void setFirstName(std::string_view name) { setField(22, kFirstNameWidth, name); }
  void setSexLetter(char letter) { bytes_[37] = static_cast<std::uint8_t>(letter); }
  void setHeight(std::int16_t feet, std::int16_t inches);
  void setLogArea(std::string_view area) { setField(kLogAreaOffset, kLogAreaSize, area); }

  std::string bytes() const { return {bytes_.begin(), bytes_.end()}; }
  // The same bytes where they lie, for a reader that copies none.
  std::string_view byteView() const { return {reinterpret_cast<const char*>(bytes_.data()), kSize}; }
  bool operator==(const MemberRecord&) const = default;

 private:
  std::string field(std::size_t offset, std::size_t width) const;
  void setField(std::size_t offset, std::size_t width, std::string_view text);
  std::int16_t integer(std::size_t offset) const;
  std::array<std::uint8_t, kSize> bytes_{};
};

// How a write of a record went.
struct RecordWrite {
  // Whether the whole record waited beside the file while it was written in
  // place; when not, a kill in the middle could have torn it.
  bool guarded = true;
  std::string unguardedReason;  // "the disk is full", ...
};

// What lies past the last whole record: a record whose adding was cut short.
struct MemberFileEnd {
  int wholeRecords = 0;
  long long tailBytes = 0;
};

// kov.db2 on disk. `name` is how messages name the file. Bytes past the
// last whole record are the start of a member whose adding was cut short:
// the records before them are read and written as ever, the tail never.
class MemberFile {
 public:
  static constexpr int kMostRecords = 32767;  // the largest 16-bit record number

  MemberFile(std::filesystem::path path, std::string name) : path_(std::move(path)), name_(std::move(name)) {}

  // Throws SuiteError: FileNotFound, BadRecordNumber (0 or less, or beyond
  // the last whole record), DiskNotReady, BadFileFormat (not a regular file).
  MemberRecord read(int recordNumber) const;
  // Writes record n in place and flushes it to the disk; no other byte of
  // the file changes. The record is first put whole beside the file (see
  // pendingRecordPath), so a write cut short by a kill or a crash is never
  // read as a mix of old and new. The caller holds the record's lock.
  // Throws SuiteError: DeviceFault, BadRecordNumber, BadFileFormat.
  RecordWrite write(int recordNumber, const MemberRecord& record) const;
  // Every whole record, as read() gives them, in file order.
  std::string readAll() const;
  // The same as records, read straight into them: a roll of all members
  // holds kov.db2 once, not twice.
  std::vector<MemberRecord> readAllRecords() const;
  // Adds a record after the last one and returns its number. Throws
  // BadFileFormat when an unfinished record ends the file, Overflow when
  // the file holds kMostRecords already.
  int append(const MemberRecord& record) const;
  // Number of whole records.
  int count() const;
  // The whole records and the unfinished tail, measured while no other copy
  // of the suite adds a member.
  MemberFileEnd end() const;
  // Cuts an unfinished tail off after keeping the whole file in a new file
  // beside it, whose path it returns (empty when there was no tail).
  // Throws SuiteError(DeviceFault) and cuts nothing when the copy fails.
  std::filesystem::path cutUnfinishedTail() const;
  // Where cutUnfinishedTail would keep the whole file now:
  // "kov.db2.before-repair", or "kov.db2.before-repair-2" when that is taken.
  std::filesystem::path nextRepairCopyPath() const;
  // With the record's lock held: a copy beside the file that belongs to a
  // write of this record cut short is finished (written in place); any
  // other copy of that name is removed.
  void settleCopy(int recordNumber) const;

  const std::filesystem::path& path() const { return path_; }
  const std::string& name() const { return name_; }
  // Where the new bytes of record n wait while it is written in place.
  std::filesystem::path pendingRecordPath(int recordNumber) const;
  // The record numbers of the copies that wait beside the file.
  std::vector<int> waitingCopies() const;

 private:
  std::filesystem::path path_;
  std::string name_;
};

// What is said of a kov.db2 whose last record is unfinished.
std::string damagedMemberFileText(const std::string& name, long long size);

// The derived names of the current member.
std::string displayName(const MemberRecord& record, Program program);
// The display name of someone without a record (hand-off item 5).
std::string guestDisplayName(std::string_view personName);
// The 25-character name of the member entry, from a display name.
std::string memberEntryName(std::string_view displayName);
// "Runner: ", "Walker: " or "Cycler: " (any letter but r and w).
std::string memberLabel(char typeLetter);
// "Runner", "Walker" or "Cycler" (any letter but r and w).
std::string shortMemberLabel(char typeLetter);
// What the title lines show before the name.
std::string titleLineLabel(char typeLetter, Program program);

struct MemberEntry {
  std::int16_t recordNumber = 0;
  std::string name;  // 25 characters
};

// `text` cut or blank-padded to `width`.
std::string fitted(std::string_view text, std::size_t width);

}  // namespace kov
