// Any bytes as kov.ovl: either a clear failure, or six items that survive
// being written back and read again (as far as the write form can hold
// them); and any hand-off a program writes reads back as six items.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/handoff.h"
#include "platform/errors.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// What the write form makes of a text: a quote becomes an apostrophe and a
// line end a blank, so that every item stays in its place.
std::string asWritten(std::string text) {
  for (char& c : text) {
    if (c == '"') c = '\'';
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // The input as the texts of a hand-off a program writes (a member's name
  // from a damaged kov.db2 may hold any byte).
  kov::HandoffState any;
  any.text1 = std::string(text.substr(0, size / 2));
  any.personName = std::string(text.substr(size / 2));
  any.recordNumber = 1;
  const kov::HandoffState anyRead = kov::parseHandoff(kov::formatHandoff(any));
  FUZZ_CHECK(anyRead.text1 == asWritten(any.text1));
  FUZZ_CHECK(anyRead.personName == asWritten(any.personName));
  FUZZ_CHECK(anyRead.recordNumber == 1);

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
  const kov::HandoffState again = kov::parseHandoff(written);
  FUZZ_CHECK(again.text1 == asWritten(state.text1));
  FUZZ_CHECK(again.modeLetter == asWritten(state.modeLetter));
  FUZZ_CHECK(again.text3 == asWritten(state.text3));
  FUZZ_CHECK(again.recordNumber == state.recordNumber);
  FUZZ_CHECK(again.personName == asWritten(state.personName));
  FUZZ_CHECK(again.entryNumber == state.entryNumber);
  FUZZ_CHECK(kov::formatHandoff(again) == written);
  return 0;
}
