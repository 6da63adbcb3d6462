// The time zone module as the imports meet it: the build's own read
// through the plain C contract, loaded only for what may be a zone's name,
// and refused in words a user understands when it is missing, broken or of
// another contract.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "imports/import_error.h"
#include "imports/time_zones.h"
#include "platform/headless/headless_machine.h"

namespace kov::imports {
namespace {

namespace fs = std::filesystem;

struct Lookup {
  std::string zone, date, time;
  std::optional<int> minutesEast;
};

TEST(ZoneLookup, TheModuleGivesTheOffsetInForceAtTheLocalTime) {
  const Lookup lookups[] = {
      {"Europe/Berlin", "2024-07-01", "08:00", 120},
      {"Europe/Berlin", "2024-01-15", "08:00:30", 60},
      {"Europe/Berlin", "2024-03-31", "", 120},           // no time: noon, past the change at 02:00
      {"Europe/Berlin", "2024-10-27", "02:59:59", 120},   // seen twice: the offset before
      {"Europe/Berlin", "2024-10-27", "03:00:00", 60},    // past the change
      {"America/New_York", "2024-03-10", "02:30", -300},  // skipped: the offset before
      {"Asia/Kolkata", "1999-12-31", "23:59", 330},
      {"Australia/Lord_Howe", "2024-01-01", "12:00", 660},     // half an hour of summer time
      {"Mars/Olympus", "2024-07-01", "08:00", std::nullopt},   // no such zone
      {"Europe/Berlin", "2024-02-30", "08:00", std::nullopt},  // no such day
  };
  ZoneLookup zones(KOV_ZONE_MODULE_FOLDER);
  for (const Lookup& lookup : lookups)
    EXPECT_EQ(zones.offsetInZone(lookup.zone, lookup.date, lookup.time), lookup.minutesEast)
        << lookup.zone << " " << lookup.date << " " << lookup.time;
}

struct Refusal {
  const char* what;
  std::string put;  // a file of that path copied in as the module; "": none; "text": a text file
  std::string told;
};

TEST(ZoneLookup, AModuleThatCannotServeIsAClearFailureEachTime) {
  // Each whole, or (ending in "(") followed by the loader's own words.
  const Refusal refusals[] = {
      {"none", "", "the time zone reader kov-zones is missing - reinstall the suite"},
      {"a text file", "text", "the time zone reader kov-zones is broken - reinstall the suite ("},
      {"another contract", KOV_OTHER_MODULE,
       "the time zone reader kov-zones is foreign - reinstall the suite"},
  };
  for (const Refusal& refusal : refusals) {
    headless::HeadlessMachine hm;
    const fs::path folder = hm.file("suite");
    fs::create_directory(folder);
    if (refusal.put == "text")
      std::ofstream(folder / KOV_ZONE_MODULE) << "zones\n";
    else if (!refusal.put.empty())
      fs::copy_file(refusal.put, folder / KOV_ZONE_MODULE);
    ZoneLookup zones(folder);
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        zones.offsetInZone("Europe/Berlin", "2024-07-01", "08:00");
        ADD_FAILURE() << refusal.what << ": no failure";
      } catch (const ImportError& error) {
        const std::string told = error.what();
        if (refusal.told.back() == '(')
          EXPECT_EQ(told.substr(0, refusal.told.size()), refusal.told) << refusal.what;
        else
          EXPECT_EQ(told, refusal.told) << refusal.what;
        // The menu's notice row: 80 columns for " Not imported - " and this.
        const std::string_view advice = "reinstall the suite";
        EXPECT_LE(told.find(advice) + advice.size(), 80 - std::string_view(" Not imported - ").size())
            << refusal.what;
      }
    }
  }
}

// The current folder for as long as it lives, then the one before.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(before_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path before_;
};

TEST(ZoneLookup, TheModuleIsNeverTakenFromTheCurrentFolder) {
  headless::HeadlessMachine hm;
  fs::copy_file(fs::path(KOV_ZONE_MODULE_FOLDER) / KOV_ZONE_MODULE, hm.file(KOV_ZONE_MODULE));
  const InFolder here(hm.dir());
  // Beside the test program, in test-bin/, there is none.
  ZoneLookup zones{fs::path()};
  EXPECT_THROW(zones.offsetInZone("Europe/Berlin", "2024-07-01", "08:00"), ImportError);
  ZoneLookup dotted{fs::path(".")};
  EXPECT_THROW(dotted.offsetInZone("Europe/Berlin", "2024-07-01", "08:00"), ImportError);
}

TEST(ZoneLookup, WhatCannotBeAZonesNameNeverLoadsTheModule) {
  headless::HeadlessMachine hm;
  ZoneLookup zones(hm.file("no-module-here"));
  for (const char* name :
       {"", "../../etc/passwd", "/etc/localtime", "Europe/Berlin\n", "Europe/../../etc/passwd",
        "Zone with spaces",
        "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"})
    EXPECT_EQ(zones.offsetInZone(name, "2024-07-01", "08:00"), std::nullopt) << name;
}

}  // namespace
}  // namespace kov::imports
