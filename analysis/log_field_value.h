#pragma once
// The reading of the number fields of a vital signs log entry.
#include <cstdint>
#include <string>
#include <string_view>

namespace kov::analysis {

// The value of a number field: blanks anywhere are skipped (" 72", "72 " and
// "7 2" are all 72), reading stops at a character that cannot go on with the
// number, no digits give 0, and the result is rounded to the nearest whole
// number with halves to the even one. Values beyond 16 bits are held at the
// nearest 16-bit value.
std::int16_t logFieldValue(std::string_view text);

}  // namespace kov::analysis
