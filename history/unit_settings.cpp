#include "history/unit_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "core/files.h"
#include "history/signs.h"
#include "platform/errors.h"

namespace kov::history {
namespace {

const std::string kName(kSuiteSettingsFile);

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// A line of text holds no control bytes but tabs and line ends.
bool holdsOnlyText(std::string_view bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
  });
}

bool sameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

const SignInfo* signKeyed(std::string_view key) {
  for (const SignInfo& info : signTable()) {
    // A key typed by hand may differ in case too: "Weight=kg".
    if (sameLetters(info.csvColumn, key) && unitChoices(info.sign).size() > 1) return &info;
  }
  return nullptr;
}

std::string choicesText(Sign sign) {
  std::string text;
  const auto choices = unitChoices(sign);
  for (std::size_t k = 0; k < choices.size(); ++k)
    text += (k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ") + std::string(choices[k]);
  return text;
}

// Takes one line; returns what is wrong with it, or nothing.
std::string takeLine(SuiteSettings& settings, std::string_view line, std::size_t number) {
  line = trimmed(line);
  if (line.empty() || line.front() == '#') return "";
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0)
    return kName + " line " + std::to_string(number) + " is no setting";
  const std::string_view key = trimmed(line.substr(0, equals));
  const std::string_view value = trimmed(line.substr(equals + 1));
  const SignInfo* info = signKeyed(key);
  if (info == nullptr) {
    settings.otherLines.emplace_back(line);
    return "";
  }
  // A unit typed by hand may differ in case: "KG", "mmol/l".
  for (const std::string_view unit : unitChoices(info->sign)) {
    if (sameLetters(unit, value)) {
      settings.units.choose(info->sign, unit);
      return "";
    }
  }
  return kName + ": " + std::string(key) + " '" + std::string(value) + "' is not " + choicesText(info->sign);
}

void refuseAnotherUsers(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid != ::geteuid())
    throw SuiteError(Failure::BadFileFormat, kName + " is another user's - have it removed");
}

}  // namespace

SuiteSettingsRead parseSuiteSettings(std::string_view text, UnitSystem defaults) {
  SuiteSettingsRead read{{DisplayUnits::of(defaults), {}}, ""};
  if (!holdsOnlyText(text)) {
    read.problem = kName + " is not a settings file";
    return read;
  }
  // An editor may begin the file with a byte order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::size_t number = 0;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string problem = takeLine(read.settings, text.substr(at, end - at), ++number);
    if (read.problem.empty()) read.problem = problem;
    at = end + 1;
  }
  return read;
}

std::string formatSuiteSettings(const SuiteSettings& settings) {
  std::string text;
  for (const Sign sign : signsWithUnits())
    text += std::string(describe(sign).csvColumn) + "=" + std::string(shownUnit(sign, settings.units)) + "\n";
  for (const std::string& line : settings.otherLines) text += line + "\n";
  return text;
}

std::string unitsArgument(const DisplayUnits& units) {
  std::string word = formatSuiteSettings({units, {}});
  if (!word.empty()) word.pop_back();
  std::replace(word.begin(), word.end(), '\n', ',');
  return word;
}

std::optional<DisplayUnits> unitsOfArgument(std::string_view word) {
  std::string lines(word);
  std::replace(lines.begin(), lines.end(), ',', '\n');
  SuiteSettingsRead read = parseSuiteSettings(lines, UnitSystem::Us);
  if (!read.problem.empty() || !read.settings.otherLines.empty()) return std::nullopt;
  return read.settings.units;
}

SuiteSettingsRead readSuiteSettings(const std::filesystem::path& folder, UnitSystem defaults) {
  const std::filesystem::path path = folder / kSuiteSettingsFile;
  SuiteSettingsRead read{{DisplayUnits::of(defaults), {}}, ""};
  // Most folders have none: asked first, as a failure thrown at every
  // start would cost the menu's start its unwinding tables.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return read;
  try {
    refuseAnotherUsers(path);
    read = parseSuiteSettings(readWholeFile(path, kName, kOneLineFileLimit), defaults);
  } catch (const SuiteError& error) {
    if (error.failure() == Failure::FileNotFound) return read;
    read.problem = error.failure() == Failure::BadFileFormat ? error.subject()
                                                             : kName + " cannot be read: " + error.fullText();
  }
  // What the file does not set rightly is shown as the locale measures.
  if (!read.problem.empty()) read.problem += " - the locale's units stand in";
  return read;
}

void writeSuiteSettings(const std::filesystem::path& folder, const SuiteSettings& settings) {
  const std::filesystem::path path = folder / kSuiteSettingsFile;
  refuseAnotherUsers(path);
  replaceFileAtomically(path, formatSuiteSettings(settings), kName);
}

}  // namespace kov::history
