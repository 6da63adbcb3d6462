#include "platform/measurement_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

namespace kov {

bool localeMeasuresMetric(const std::string& name) {
  // A locale object of its own, so the program's locale stays as it is.
  const locale_t locale = ::newlocale(LC_MEASUREMENT_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return false;
  const std::string_view chosen = ::nl_langinfo_l(_NL_LOCALE_NAME(LC_MEASUREMENT), locale);
  const bool countryless = chosen == "C" || chosen == "POSIX" || chosen.starts_with("C.");
  // glibc gives one byte: 1 metric, 2 US.
  const int system = static_cast<unsigned char>(::nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, locale)[0]);
  ::freelocale(locale);
  return !countryless && system == 1;
}

}  // namespace kov
