#pragma once
// Time zones named as the IANA database names them ("Asia/Bangkok"), read
// from the system's zoneinfo by kov-zones, the suite's module beside the
// program (imports/zone_module.h). The module brings the shared C++ runtime
// and the date library, so it is loaded only when a file's row names a zone,
// and closed with the lookup that loaded it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace kov::imports {

class ZoneLookup {
 public:
  // `moduleFolder`: where kov-zones lies, an absolute folder; empty, the
  // running program's own. Never the current folder or a search path: a
  // file planted there must not be loaded.
  explicit ZoneLookup(std::filesystem::path moduleFolder);
  ~ZoneLookup();
  ZoneLookup(const ZoneLookup&) = delete;
  ZoneLookup& operator=(const ZoneLookup&) = delete;

  // Minutes east of UTC that the zone `zone` was at on `date` (YYYY-MM-DD)
  // at `time` ("HH:MM" or "HH:MM:SS", local; empty: noon), or nothing when
  // no zone has that name. A local time that a change of clocks skipped or
  // saw twice takes the offset in force before the change. Throws
  // ImportError when the module is missing or is not the suite's.
  std::optional<int> offsetInZone(std::string_view zone, std::string_view date, std::string_view time);

 private:
  struct Module;
  const Module& module();

  std::filesystem::path folder_;
  std::unique_ptr<Module> module_;
};

}  // namespace kov::imports
