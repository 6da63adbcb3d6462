// Any text as a number field of a log entry: the value ignores blanks
// wherever they stand, a trailing character that cannot go on with a
// number changes nothing, a sign in front negates, digits alone read as
// themselves (held at 32767), and a number too small to tell from zero is 0.
#include <cstdint>
#include <string>

#include "analysis/log_field_value.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string withoutBlanks(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

bool onlyDigits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The digits as a number, held at 32767.
int heldValue(const std::string& digits) {
  long long value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
    if (value > 32767) return 32767;
  }
  return static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using kov::analysis::logFieldValue;
  const int value = logFieldValue(text);
  const std::string compact = withoutBlanks(text);

  FUZZ_CHECK(logFieldValue(compact) == value);
  FUZZ_CHECK(logFieldValue(text + "x") == value);
  FUZZ_CHECK(logFieldValue(" " + text + " ") == value);
  if (onlyDigits(compact)) FUZZ_CHECK(value == heldValue(compact));
  if (!compact.empty() && ((compact[0] >= '0' && compact[0] <= '9') || compact[0] == '.')) {
    const int negated = logFieldValue("-" + text);
    if (value < 32767) {
      FUZZ_CHECK(negated == -value);
    } else {
      FUZZ_CHECK(negated <= -32767);
    }
    FUZZ_CHECK(logFieldValue("+" + text) == value);
    // Far below one: rounds to zero, however many digits the exponent has.
    if (onlyDigits(compact)) {
      FUZZ_CHECK(logFieldValue("0.0" + compact + "e-99999") == 0);
      FUZZ_CHECK(logFieldValue(compact + "e-99999") == 0);
    }
  }
  return 0;
}
