#pragma once
// kov-suite.cnf: the settings of the suite's own beside kov.cnf, whose five
// items stay as the programs know them. One "key=value" a line; today the
// unit each sign is shown in ("weight=kg"), keyed by the sign's CSV column.
// A sign the file does not set is shown in the units of the locale's way of
// measuring.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/units.h"

namespace kov::history {

inline constexpr std::string_view kSuiteSettingsFile = "kov-suite.cnf";

struct SuiteSettings {
  DisplayUnits units;
  // Lines of keys this version does not know (a later one's), kept as they
  // are when the file is written again.
  std::vector<std::string> otherLines;
  bool operator==(const SuiteSettings&) const = default;
};

struct SuiteSettingsRead {
  SuiteSettings settings;
  // Why the file, or part of it, was not used, in words for the notice
  // row; empty when it was (or is not there).
  std::string problem;
};

// The file's text; what it leaves out, or holds wrongly, takes `defaults`.
SuiteSettingsRead parseSuiteSettings(std::string_view text, UnitSystem defaults);
// The write form: every sign with a choice of unit, then the other lines.
std::string formatSuiteSettings(const SuiteSettings& settings);

// The units as one word for a program's command line,
// "weight=kg,cholesterol=mmol/L,triglyceride=mg/dL", and back: nothing for
// a word that is not one.
std::string unitsArgument(const DisplayUnits& units);
std::optional<DisplayUnits> unitsOfArgument(std::string_view word);

// kov-suite.cnf of `folder`. Missing: the defaults, and no problem. One
// that cannot be read, is no regular file, is another user's, or is
// garbled: the defaults (for what it does not set rightly) and the problem.
SuiteSettingsRead readSuiteSettings(const std::filesystem::path& folder, UnitSystem defaults);
// Replaces kov-suite.cnf of `folder` whole (0666 less the umask when it is
// new). Throws SuiteError: DeviceFault when it cannot be written,
// BadFileFormat when what stands there is no regular file or another
// user's, which is left as it is.
void writeSuiteSettings(const std::filesystem::path& folder, const SuiteSettings& settings);

}  // namespace kov::history
