// Any bytes as kov.cnf: five items or a clear failure, and a palette for
// whatever the scheme character is.
#include <cstdint>
#include <string_view>

#include "core/settings.h"
#include "platform/errors.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  kov::DisplaySettings settings;
  try {
    settings = kov::parseDisplaySettings(text);
  } catch (const kov::SuiteError& error) {
    FUZZ_CHECK(error.failure() == kov::Failure::InputPastEnd);
    return 0;
  }
  const kov::Palette palette = kov::Palette::forScheme(settings.schemeChar());
  for (int slot = 1; slot <= kov::Palette::kSlots; ++slot) {
    FUZZ_CHECK(palette.slot(slot) >= 0 && palette.slot(slot) <= 31);
  }
  const bool fixed = settings.fixedMonochrome();
  FUZZ_CHECK(fixed == (settings.schemeChar() == '3'));
  return 0;
}
