#pragma once
// The vital signs log: nine dated entries of ten fixed-width text fields,
// kept in the log area of the member record exactly as they were typed.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kov {

// Where a field lies in an entry and on the log form.
struct LogField {
  std::size_t offset;  // within the 29 bytes of an entry
  int width;
  int column;  // first cell on the log form
};

inline constexpr int kLogFieldCount = 10;
inline constexpr int kLogEntryCount = 9;

// month, day, year, age, weight, pulse, systolic, diastolic, cholesterol,
// triglyceride: the order of the entry, of the form and of the editor.
inline constexpr std::array<LogField, kLogFieldCount> kLogFields = {{
    {0, 2, 6},
    {2, 2, 9},
    {4, 4, 12},
    {8, 3, 17},
    {11, 3, 24},
    {14, 3, 31},
    {17, 3, 39},
    {20, 3, 49},
    {23, 3, 60},
    {26, 3, 72},
}};

// Field numbers, counted from 1 as the form counts them.
namespace log_field {
inline constexpr int kMonth = 1;
inline constexpr int kDay = 2;
inline constexpr int kYear = 3;
inline constexpr int kAge = 4;
inline constexpr int kWeight = 5;
inline constexpr int kPulse = 6;
inline constexpr int kSystolic = 7;
inline constexpr int kDiastolic = 8;
inline constexpr int kCholesterol = 9;
inline constexpr int kTriglyceride = 10;
}  // namespace log_field

inline const LogField& logField(int field) {
  return kLogFields.at(static_cast<std::size_t>(field - 1));
}

class LogEntry {
 public:
  static constexpr std::size_t kSize = 29;

  // An entry of blanks: empty.
  LogEntry() : bytes_(kSize, ' ') {}
  static LogEntry fromBytes(std::string_view bytes);

  // Field 1 to 10, as stored.
  std::string field(int field) const;
  // Stores `text` cut or blank-padded to the field's width.
  void setField(int field, std::string_view text);
  const std::string& bytes() const { return bytes_; }
  bool operator==(const LogEntry&) const = default;

 private:
  std::string bytes_;
};

// All blanks (code 32).
bool isBlankField(std::string_view text);
// Only the month decides: two blanks.
bool isEmptyEntry(const LogEntry& entry);
// A month above two blanks in byte order.
bool isFilledEntry(const LogEntry& entry);
// None of the ten fields blank; a partly typed field counts as present.
bool isCompleteEntry(const LogEntry& entry);

// The nine entries in memory, numbered 1 to 9.
class LogTable {
 public:
  static constexpr std::size_t kAreaSize = LogEntry::kSize * kLogEntryCount;

  LogTable() = default;
  // The log area of a member record: entry k at 29 (k - 1).
  static LogTable fromLogArea(std::string_view area);
  std::string logArea() const;

  LogEntry& entry(int k) { return entries_.at(static_cast<std::size_t>(k - 1)); }
  const LogEntry& entry(int k) const { return entries_.at(static_cast<std::size_t>(k - 1)); }
  bool operator==(const LogTable&) const = default;

 private:
  std::array<LogEntry, kLogEntryCount> entries_{};
};

// The highest filled entry, or 0 when none is.
int lastFilledEntry(const LogTable& table);

// The screen row of entry k on the log form: 7, 9, ..., 23.
inline constexpr int entryRow(int k) {
  return 5 + 2 * k;
}

}  // namespace kov
