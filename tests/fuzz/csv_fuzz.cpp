// Any typed text as a reading's date and signs: the CSV line reads back, by
// RFC 4180, as exactly eight fields, each the text as written (a number as
// a number, other text in UTF-8, an apostrophe before a would-be formula),
// and nothing typed can end the line early.
#include <cstdint>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "reports/csv_export.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/program_fuzz.h"

namespace {

using kov::history::Reading;

// One record by RFC 4180 from the start of `text`; nothing when it is not
// well formed. `rest` is what follows its CRLF.
std::optional<std::vector<std::string>> readRecord(const std::string& text, std::string& rest) {
  std::vector<std::string> fields(1);
  std::size_t i = 0;
  bool quoted = false;
  bool fieldStart = true;
  while (i < text.size()) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        fields.back() += '"';
        i += 2;
      } else if (c == '"') {
        quoted = false;
        ++i;
        // After a closing quote: a comma or the line end.
        if (i < text.size() && text[i] != ',' && text[i] != '\r') return std::nullopt;
      } else {
        fields.back() += c;
        ++i;
      }
      continue;
    }
    if (c == '"') {
      if (!fieldStart) return std::nullopt;
      quoted = true;
      fieldStart = false;
      ++i;
    } else if (c == ',') {
      fields.emplace_back();
      fieldStart = true;
      ++i;
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      rest = text.substr(i + 2);
      return fields;
    } else if (c == '\r' || c == '\n') {
      return std::nullopt;  // a bare line break outside quotes
    } else {
      fields.back() += c;
      fieldStart = false;
      ++i;
    }
  }
  return std::nullopt;
}

// What text that is no number must read back as: UTF-8, an apostrophe
// before what a spreadsheet would run, also after apostrophes of its own
// (the import takes one off, which must be the guard).
std::string expectedText(const std::string& typed) {
  const std::string utf8 = kov::cp437::toUtf8(typed);
  const std::size_t past = utf8.find_first_not_of('\'');
  const char first = past == std::string::npos ? '\0' : utf8[past];
  const bool formula =
      first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
  return formula ? "'" + utf8 : utf8;
}

bool isNumberText(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == '+')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> input(data, size);
  Reading reading;
  reading.date = kov::fuzz::take(input, input.empty() ? 0 : 1 + input[0] % 12);
  for (auto& sign : reading.text) {
    const std::size_t n = input.empty() ? 0 : input[0] % 8;
    if (!input.empty()) input = input.subspan(1);
    sign = kov::fuzz::take(input, n);
  }
  std::ostringstream out;
  kov::reports::writeCsv(out, {reading});
  const std::string text = out.str();

  std::string rest;
  const auto header = readRecord(text, rest);
  // The date, each sign, then the time and the note.
  constexpr std::size_t kColumns = 1 + kov::history::kSignCount + 2;
  FUZZ_CHECK(header && header->size() == kColumns);
  const auto row = readRecord(rest, rest);
  FUZZ_CHECK(row && row->size() == kColumns);
  FUZZ_CHECK(rest.empty());
  // The date is no calendar date here: written as typed, a number included.
  Reading probe;
  probe.text[0] = reading.date;
  FUZZ_CHECK((*row)[0] == (probe.value(kov::history::Sign::Age) ? reading.date : expectedText(reading.date)));
  for (std::size_t s = 0; s < kov::history::kSignCount; ++s) {
    const auto sign = static_cast<kov::history::Sign>(s);
    if (const auto value = reading.value(sign)) {
      // A number: written so that it reads back as the same value.
      FUZZ_CHECK(isNumberText((*row)[s + 1]));
      FUZZ_CHECK(std::stod((*row)[s + 1]) == *value);
    } else {
      FUZZ_CHECK((*row)[s + 1] == expectedText(reading.typed(sign)));
    }
  }
  return 0;
}
