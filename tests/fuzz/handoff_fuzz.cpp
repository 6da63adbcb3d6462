// Any bytes as kov.ovl: either a clear failure, or six items that survive
// being written back and read again.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/handoff.h"
#include "platform/errors.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// The write form quotes every text, so a text with a quote or a line end
// cannot come back the same.
bool writable(const std::string& text) { return text.find_first_of("\"\r\n") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kov::HandoffState state;
  try {
    state = kov::parseHandoff(text);
  } catch (const kov::SuiteError& error) {
    FUZZ_CHECK(error.failure() == kov::Failure::InputPastEnd || error.failure() == kov::Failure::Overflow ||
               error.failure() == kov::Failure::BadFileFormat);
    return 0;
  }
  const std::string written = kov::formatHandoff(state);
  FUZZ_CHECK(written.size() >= 2 && written.substr(written.size() - 2) == "\r\n");
  if (writable(state.text1) && writable(state.modeLetter) && writable(state.text3) && writable(state.personName)) {
    const kov::HandoffState again = kov::parseHandoff(written);
    FUZZ_CHECK(again.text1 == state.text1);
    FUZZ_CHECK(again.modeLetter == state.modeLetter);
    FUZZ_CHECK(again.text3 == state.text3);
    FUZZ_CHECK(again.recordNumber == state.recordNumber);
    FUZZ_CHECK(again.personName == state.personName);
    FUZZ_CHECK(again.entryNumber == state.entryNumber);
    FUZZ_CHECK(kov::formatHandoff(again) == written);
  }
  return 0;
}
