#include "imports/time_zones.h"

#include <dlfcn.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

#include "imports/import_error.h"
#include "imports/zone_module.h"
#include "platform/loaded_library.h"
#include "platform/program_lookup.h"

namespace kov::imports {

// Each function as imports/zone_module.h declares it, so that a call
// through the table is checked like a direct one.
struct ZoneLookup::Module {
  void* handle = nullptr;
  decltype(&kov_zones_offset_v1) offset = nullptr;

  Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  ~Module() {
    if (handle != nullptr) ::dlclose(handle);
  }
};

namespace {

namespace fs = std::filesystem;

int numberAt(std::string_view text, std::size_t at, std::size_t count) {
  int number = 0;
  if (at + count <= text.size()) std::from_chars(text.data() + at, text.data() + at + count, number);
  return number;
}

// Only what zone names are made of: a file's cell never names a path.
bool mayBeZoneName(std::string_view zone) {
  return !zone.empty() && zone.size() < 64 && zone.find("..") == std::string_view::npos &&
         zone.front() != '/' && std::all_of(zone.begin(), zone.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                  c == '_' || c == '-' || c == '+';
         });
}

// What went wrong and the advice, short enough for the menu's notice row
// after "Not imported - "; the loader's own words, when it has any, after
// them for the command line.
ImportError cannotRead(std::string_view what, const char* loaderSays = nullptr) {
  std::string text = "the time zone reader kov-zones " + std::string(what) + " - reinstall the suite";
  if (loaderSays != nullptr) text += " (" + std::string(loaderSays) + ")";
  return ImportError(text);
}

}  // namespace

ZoneLookup::ZoneLookup(fs::path moduleFolder) : folder_(std::move(moduleFolder)) {}

ZoneLookup::~ZoneLookup() = default;

const ZoneLookup::Module& ZoneLookup::module() {
  if (module_) return *module_;
  const fs::path folder = folder_.empty() ? ownFolder() : folder_;
  const fs::path file = folder / KOV_ZONE_MODULE;
  std::error_code ec;
  // A relative folder would be the current one, the data folder.
  if (!folder.is_absolute() || !fs::is_regular_file(file, ec)) throw cannotRead("is missing");
  auto loaded = std::make_unique<Module>();
  // Bound at once and kept to itself: its C++ runtime never meets the program's.
  loaded->handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (loaded->handle == nullptr) throw cannotRead("is broken", ::dlerror());
  if (!functionIn(loaded->handle, "kov_zones_offset_v1", loaded->offset)) throw cannotRead("is foreign");
  module_ = std::move(loaded);
  return *module_;
}

std::optional<int> ZoneLookup::offsetInZone(std::string_view zone, std::string_view date,
                                            std::string_view time) {
  if (!mayBeZoneName(zone)) return std::nullopt;
  const int seconds = time.empty() ? 12 * 3600
                                   : numberAt(time, 0, 2) * 3600 + numberAt(time, 3, 2) * 60 +
                                         (time.size() > 5 ? numberAt(time, 6, 2) : 0);
  int minutesEast = 0;
  const std::string name(zone);
  if (module().offset(name.c_str(), numberAt(date, 0, 4), numberAt(date, 5, 2), numberAt(date, 8, 2), seconds,
                      &minutesEast) == 0)
    return std::nullopt;
  return minutesEast;
}

}  // namespace kov::imports
