#pragma once
// A reading: one dated log entry of a member, or one reading brought in
// from a file, as the history keeps it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kov::history {

// The signs of a reading, in the order of the log entry and of the CSV;
// history/signs.h describes each.
enum class Sign : std::size_t { Age, Weight, Pulse, Systolic, Diastolic, Cholesterol, Triglyceride };
inline constexpr std::size_t kSignCount = static_cast<std::size_t>(Sign::Triglyceride) + 1;

struct Reading {
  std::int64_t id = 0;  // the store's own number; 0 before it is stored
  // "YYYY-MM-DD" when the entry's month, day and year make a calendar date;
  // otherwise the entry's three date fields as typed (blanks around each
  // removed), joined by '/': "2/30/2026", "1/5/26".
  std::string date;
  bool calendarDate = false;
  int entry = 0;  // the log entry it was taken from, 1 to 9; 0 when imported
  // Each sign as typed in the log, leading and trailing blanks removed;
  // empty for a blank field.
  // An imported reading: each value as the file gave it (in `unit`).
  std::array<std::string, kSignCount> text{};
  // The unit of each text; empty: the sign's own (every reading of the log).
  std::array<std::string, kSignCount> unit{};
  // "HH:MM" or "HH:MM:SS" when the reading has a time of day (only imported
  // ones have), with its offset from UTC in minutes when the file said.
  std::string time;
  std::optional<int> utcOffsetMinutes;
  std::string note;  // UTF-8; readings of the log have none
  // Where an imported reading came from: the format's name and the file's
  // name. Empty for a reading typed in the log.
  std::string sourceFormat;
  std::string sourceFile;
  // Corrected on the History screen: what its log entry or file brought is
  // kept beside it, and taking them in again leaves the correction alone.
  bool edited = false;

  bool imported() const { return !sourceFormat.empty(); }
  const std::string& typed(Sign sign) const { return text[static_cast<std::size_t>(sign)]; }
  const std::string& unitOf(Sign sign) const { return unit[static_cast<std::size_t>(sign)]; }
  // The sign as a number in the sign's own unit: the whole text read as a
  // plain decimal number (sign, digits, one point; no exponent, "inf" or
  // "nan"), converted from its unit; nothing for a blank field or one that
  // is not a number.
  std::optional<double> value(Sign sign) const;
};

// A plain decimal number (see Reading::value), or nothing.
std::optional<double> plainDecimal(std::string_view text);

}  // namespace kov::history
