#include "reports/paper.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace kov::reports {
namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;

bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

Paper a4Paper() {
  return {"A4", 595.28, 841.89};
}
Paper letterPaper() {
  return {"Letter", 612, 792};
}

std::optional<Paper> paperNamed(std::string_view name) {
  if (sameName(name, "a4")) return a4Paper();
  if (sameName(name, "letter")) return letterPaper();
  return std::nullopt;
}

std::optional<Paper> paperOfSize(int widthMm, int heightMm) {
  if (widthMm == 210 && heightMm == 297) return a4Paper();
  if (widthMm == 216 && heightMm == 279) return letterPaper();
  // Other sheets from about A4 to a poster are taken as they are; smaller
  // ones could not hold the report's table.
  if (widthMm < 200 || heightMm < 250 || widthMm > 1000 || heightMm > 1500) return std::nullopt;
  return Paper{std::to_string(widthMm) + " x " + std::to_string(heightMm) + " mm", widthMm * kPointsPerMm,
               heightMm * kPointsPerMm};
}

std::optional<Paper> localePaper() {
  // A locale object of its own, so the program's locale stays as it is.
  const locale_t locale = ::newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return std::nullopt;
  // glibc gives these two numbers in the place of the string pointer.
  const auto number = [locale](nl_item item) {
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(item, locale)) & 0xffffffffu);
  };
  const int width = number(_NL_PAPER_WIDTH);
  const int height = number(_NL_PAPER_HEIGHT);
  ::freelocale(locale);
  return paperOfSize(width, height);
}

PaperChoice choosePaper(const char* setting) {
  if (setting != nullptr && *setting != '\0') {
    if (auto named = paperNamed(setting)) return {*named, ""};
    return {localePaper().value_or(a4Paper()),
            std::string("KOV_PAPER is \"") + setting + "\": it can be a4 or letter"};
  }
  return {localePaper().value_or(a4Paper()), ""};
}

}  // namespace kov::reports
