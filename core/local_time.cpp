#include "core/local_time.h"

#include <ctime>

namespace kov {
namespace {

std::tm localNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return local;
}

}  // namespace

std::string localTimeText(const char* format) {
  const std::tm local = localNow();
  char text[64];
  // A result that does not fit in text with its closing zero gives length 0, hence an empty
  // string.
  const std::size_t length = std::strftime(text, sizeof text, format, &local);
  return std::string(text, length);
}

std::chrono::year_month_day localDate() {
  const std::tm local = localNow();
  return std::chrono::year{local.tm_year + 1900} /
         std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
         std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

}  // namespace kov
