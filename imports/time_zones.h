#pragma once
// Time zones named as the IANA database names them ("Asia/Bangkok"), read
// with Howard Hinnant's date library from the system's zoneinfo.
#include <optional>
#include <string_view>

namespace kov::imports {

// Minutes east of UTC that the zone `zone` was at on `date` (YYYY-MM-DD)
// at `time` ("HH:MM" or "HH:MM:SS", local; empty: noon), or nothing when
// no zone has that name. A local time that a change of clocks skipped or
// saw twice takes the offset in force before the change.
std::optional<int> offsetInZone(std::string_view zone, std::string_view date, std::string_view time);

}  // namespace kov::imports
