#pragma once
// The member record file kov.db2: 774-byte records numbered from 1, and the
// names and labels the programs derive from a record.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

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
  bool operator==(const MemberRecord&) const = default;

 private:
  std::string field(std::size_t offset, std::size_t width) const;
  void setField(std::size_t offset, std::size_t width, std::string_view text);
  std::int16_t integer(std::size_t offset) const;
  std::array<std::uint8_t, kSize> bytes_{};
};

// kov.db2 on disk. `name` is how messages name the file.
class MemberFile {
 public:
  MemberFile(std::filesystem::path path, std::string name) : path_(std::move(path)), name_(std::move(name)) {}

  // Throws SuiteError: FileNotFound, BadRecordNumber (0 or less, or beyond
  // the last record), DiskNotReady, BadFileFormat (the file is not a whole
  // number of records).
  MemberRecord read(int recordNumber) const;
  // Writes record n in place and flushes it to the disk; no other byte of
  // the file changes. The record is first put whole beside the file (see
  // pendingRecordPath), so a write cut short by a kill or a crash is never
  // read as a mix of old and new. Throws SuiteError: DeviceFault,
  // BadRecordNumber, BadFileFormat.
  void write(int recordNumber, const MemberRecord& record) const;
  // Every record, as read() gives them, in file order.
  std::string readAll() const;
  // Adds a record after the last one and returns its number.
  int append(const MemberRecord& record) const;
  // Number of whole records; throws BadFileFormat when the size is not a
  // whole number of records.
  int count() const;

  const std::filesystem::path& path() const { return path_; }
  // Where the new bytes of record n wait while it is written in place.
  std::filesystem::path pendingRecordPath(int recordNumber) const;

 private:
  std::filesystem::path path_;
  std::string name_;
};

// What a failure says of a kov.db2 that is not a whole number of records.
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
