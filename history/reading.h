#pragma once
// A reading: one dated log entry of a member, as the history keeps it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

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
  int entry = 0;  // the log entry it was taken from, 1 to 9
  // Each sign as typed in the log, leading and trailing blanks removed;
  // empty for a blank field.
  std::array<std::string, kSignCount> text{};

  const std::string& typed(Sign sign) const { return text[static_cast<std::size_t>(sign)]; }
  // The sign as a number: the whole text read as a plain decimal number
  // (sign, digits, one point; no exponent, "inf" or "nan"), or nothing for a
  // blank field or one that is not a number.
  std::optional<double> value(Sign sign) const;
};

}  // namespace kov::history
