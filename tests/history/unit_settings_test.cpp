// kov-suite.cnf: what it holds, what a file that cannot be used gives, how
// it is written; and the locale's way of measuring that stands in for it.
#include "history/unit_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/headless/headless_machine.h"
#include "platform/measurement_locale.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;
using headless::HeadlessMachine;

DisplayUnits unitsOf(std::string_view weight, std::string_view cholesterol, std::string_view triglyceride) {
  DisplayUnits units;
  units.choose(Sign::Weight, weight);
  units.choose(Sign::Cholesterol, cholesterol);
  units.choose(Sign::Triglyceride, triglyceride);
  return units;
}

TEST(UnitSettings, WhatTheFileSaysAndWhatItLeavesToTheLocale) {
  const struct {
    const char* what;
    std::string text;
    UnitSystem defaults;
    DisplayUnits units;
    std::string problem;  // how it starts; empty for none
  } cases[] = {
      {"every sign set", "weight=kg\ncholesterol=mg/dL\ntriglyceride=mmol/L\n", UnitSystem::Us,
       unitsOf("kg", "mg/dL", "mmol/L"), ""},
      {"what it leaves out: the locale's", "weight=lb\r\n", UnitSystem::Metric,
       unitsOf("lb", "mmol/L", "mmol/L"), ""},
      {"blanks, comments and empty lines", "# mine\n\n  weight = kg  \n", UnitSystem::Us,
       unitsOf("kg", "mg/dL", "mg/dL"), ""},
      {"empty", "", UnitSystem::Metric, DisplayUnits::of(UnitSystem::Metric), ""},
      {"units typed in another case", "weight=KG\ntriglyceride=mmol/l\n", UnitSystem::Us,
       unitsOf("kg", "mg/dL", "mmol/L"), ""},
      // As an editor may save it by hand: never passed over without a word.
      {"keys typed in another case", "Weight=kg\nCHOLESTEROL=mmol/L\n", UnitSystem::Us,
       unitsOf("kg", "mmol/L", "mg/dL"), ""},
      {"saved with a byte order mark", "\xEF\xBB\xBFweight=kg\n", UnitSystem::Us,
       unitsOf("kg", "mg/dL", "mg/dL"), ""},
      {"a unit the sign has not", "weight=mmol/L\ncholesterol=mmol/L\n", UnitSystem::Us,
       unitsOf("lb", "mmol/L", "mg/dL"), "kov-suite.cnf: weight 'mmol/L' is not lb or kg"},
      {"a line that is no setting", "weight=kg\nmetric please\n", UnitSystem::Us,
       unitsOf("kg", "mg/dL", "mg/dL"), "kov-suite.cnf line 2 is no setting"},
      {"no key", "=kg\n", UnitSystem::Us, DisplayUnits{}, "kov-suite.cnf line 1 is no setting"},
      {"bytes of no text", std::string("weight=kg\n\x01\x02", 12), UnitSystem::Metric,
       DisplayUnits::of(UnitSystem::Metric), "kov-suite.cnf is not a settings file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SuiteSettingsRead read = parseSuiteSettings(c.text, c.defaults);
    EXPECT_EQ(read.settings.units, c.units);
    EXPECT_EQ(read.problem, c.problem);
  }
}

TEST(UnitSettings, AWrittenFileReadsBackWithTheLinesOfALaterVersion) {
  SuiteSettings settings{unitsOf("kg", "mg/dL", "mmol/L"), {}};
  EXPECT_EQ(formatSuiteSettings(settings), "weight=kg\ncholesterol=mg/dL\ntriglyceride=mmol/L\n");
  const SuiteSettingsRead later = parseSuiteSettings("language=de\nweight=kg\npaper = a4\n", UnitSystem::Us);
  EXPECT_EQ(later.settings.otherLines, (std::vector<std::string>{"language=de", "paper = a4"}));
  EXPECT_EQ(parseSuiteSettings(formatSuiteSettings(later.settings), UnitSystem::Metric).settings,
            later.settings);

  // The same as a word for a program's command line.
  EXPECT_EQ(unitsArgument(settings.units), "weight=kg,cholesterol=mg/dL,triglyceride=mmol/L");
  EXPECT_EQ(unitsOfArgument(unitsArgument(settings.units)), settings.units);
  EXPECT_FALSE(unitsOfArgument("weight=stone"));
  EXPECT_FALSE(unitsOfArgument("paper=a4"));
}

TEST(UnitSettings, AFileThatCannotBeUsedGivesTheLocalesUnitsAndSaysWhy) {
  HeadlessMachine hm;
  const fs::path folder = hm.dir();
  const DisplayUnits metric = DisplayUnits::of(UnitSystem::Metric);

  // None: the locale's, and nothing to say.
  SuiteSettingsRead read = readSuiteSettings(folder, UnitSystem::Metric);
  EXPECT_EQ(read.settings.units, metric);
  EXPECT_EQ(read.problem, "");

  hm.writeFile("kov-suite.cnf", "weight=lb\ncholesterol=stone\n");
  read = readSuiteSettings(folder, UnitSystem::Metric);
  EXPECT_EQ(read.settings.units, unitsOf("lb", "mmol/L", "mmol/L"));
  EXPECT_EQ(read.problem,
            "kov-suite.cnf: cholesterol 'stone' is not mg/dL or mmol/L - the locale's units stand in");

  hm.writeFile("kov-suite.cnf", std::string(5000, 'x'));
  read = readSuiteSettings(folder, UnitSystem::Metric);
  EXPECT_EQ(read.settings.units, metric);
  EXPECT_NE(read.problem.find("kov-suite.cnf holds more than 4096 bytes"), std::string::npos) << read.problem;

  // A FIFO is refused at once, never waited on.
  fs::remove(hm.file("kov-suite.cnf"));
  ASSERT_EQ(::mkfifo(hm.file("kov-suite.cnf").c_str(), 0600), 0);
  read = readSuiteSettings(folder, UnitSystem::Metric);
  EXPECT_EQ(read.settings.units, metric);
  EXPECT_EQ(read.problem, "kov-suite.cnf is not a regular file - the locale's units stand in");

  fs::remove(hm.file("kov-suite.cnf"));
  fs::create_directory(hm.file("kov-suite.cnf"));
  read = readSuiteSettings(folder, UnitSystem::Us);
  EXPECT_EQ(read.settings.units, DisplayUnits{});
  EXPECT_EQ(read.problem, "kov-suite.cnf is not a regular file - the locale's units stand in");
  // Nor is anything written over it.
  EXPECT_THROW(writeSuiteSettings(folder, {metric, {}}), SuiteError);
  EXPECT_TRUE(fs::is_directory(hm.file("kov-suite.cnf")));
}

TEST(UnitSettings, AnotherUsersFileIsNeitherReadNorReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  HeadlessMachine hm;
  hm.writeFile("kov-suite.cnf", "weight=kg\n");
  ASSERT_EQ(::chown(hm.file("kov-suite.cnf").c_str(), 4321, 4321), 0);
  const SuiteSettingsRead read = readSuiteSettings(hm.dir(), UnitSystem::Us);
  EXPECT_EQ(read.settings.units, DisplayUnits{});
  EXPECT_EQ(read.problem, "kov-suite.cnf is another user's - have it removed - the locale's units stand in");
  try {
    writeSuiteSettings(hm.dir(), {DisplayUnits::of(UnitSystem::Metric), {}});
    ADD_FAILURE() << "another user's file was replaced";
  } catch (const SuiteError& error) {
    EXPECT_EQ(error.subject(), "kov-suite.cnf is another user's - have it removed");
  }
  EXPECT_EQ(hm.readFile("kov-suite.cnf"), "weight=kg\n");
}

TEST(UnitSettings, ANewFileIsAsPrivateAsTheUmaskSaysAndReplacedWhole) {
  HeadlessMachine hm;
  const mode_t before = ::umask(077);
  writeSuiteSettings(hm.dir(), {unitsOf("kg", "mg/dL", "mg/dL"), {"language=de"}});
  ::umask(before);
  struct stat info {};
  ASSERT_EQ(::stat(hm.file("kov-suite.cnf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(hm.readFile("kov-suite.cnf"), "weight=kg\ncholesterol=mg/dL\ntriglyceride=mg/dL\nlanguage=de\n");
  writeSuiteSettings(hm.dir(), {DisplayUnits{}, {}});
  EXPECT_EQ(hm.readFile("kov-suite.cnf"), "weight=lb\ncholesterol=mg/dL\ntriglyceride=mg/dL\n");
  // Nothing is left beside it.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(hm.dir())) ++files;
  EXPECT_EQ(files, 1);
}

// Locales of a country are made for the test with localedef from the
// system's locale sources, into a folder of its own (LOCPATH).
class MadeLocales : public ::testing::Test {
 protected:
  // The locale settings of the environment, put back after the test.
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.emplace_back(value == nullptr ? std::nullopt : std::optional<std::string>(value));
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (std::size_t k = 0; k < saved_.size(); ++k) {
      if (saved_[k])
        ::setenv(kNames[k], saved_[k]->c_str(), 1);
      else
        ::unsetenv(kNames[k]);
    }
  }

  static bool make(const fs::path& folder, const std::string& name, const std::string& source) {
    if (!fs::exists("/usr/share/i18n/locales/" + source)) return false;
    const std::string command =
        "localedef -i " + source + " -f UTF-8 -c " + (folder / name).string() + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && fs::exists(folder / name);
  }

 private:
  static constexpr const char* kNames[] = {"LOCPATH", "LC_ALL", "LC_MEASUREMENT", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(MadeLocales, TheLocalesWayOfMeasuringChoosesTheDefaults) {
  // The locales that name no country measure as the log does.
  EXPECT_FALSE(localeMeasuresMetric("C"));
  EXPECT_FALSE(localeMeasuresMetric("POSIX"));
  EXPECT_FALSE(localeMeasuresMetric("no_SUCH.locale"));
  HeadlessMachine hm;
  const fs::path folder = hm.file("locales");
  fs::create_directory(folder);
  if (!make(folder, "en_US.UTF-8", "en_US") || !make(folder, "de_DE.UTF-8", "de_DE"))
    GTEST_SKIP() << "no localedef or locale sources (Debian package locales)";
  ::setenv("LOCPATH", folder.c_str(), 1);
  EXPECT_FALSE(localeMeasuresMetric("en_US.UTF-8"));
  EXPECT_TRUE(localeMeasuresMetric("de_DE.UTF-8"));
  // The user's locale, as LC_MEASUREMENT sets it over LANG.
  ::setenv("LANG", "en_US.UTF-8", 1);
  ::setenv("LC_MEASUREMENT", "de_DE.UTF-8", 1);
  EXPECT_TRUE(localeMeasuresMetric());
  ::unsetenv("LC_MEASUREMENT");
  EXPECT_FALSE(localeMeasuresMetric());
}

}  // namespace
}  // namespace kov::history
