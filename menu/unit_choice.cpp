#include "menu/unit_choice.h"

#include <algorithm>
#include <cctype>

#include "history/signs.h"

namespace kov {
namespace {

std::filesystem::path dataFolderOf(const Suite& suite) {
  return suite.dataPath("kov.db2").parent_path();
}

}  // namespace

void readMenuUnits(MenuState& state) {
  Suite& suite = state.suite;
  const auto system = suite.machine.metricLocale ? history::UnitSystem::Metric : history::UnitSystem::Us;
  history::SuiteSettingsRead read = history::readSuiteSettings(dataFolderOf(suite), system);
  state.suiteSettings = std::move(read.settings);
  if (read.problem.empty()) return;
  state.notice = read.problem;
  state.noticeIsRefusal = true;
}

history::SuiteSettings withNextUnit(history::SuiteSettings settings, history::Sign sign, bool back) {
  const auto choices = history::unitChoices(sign);
  const auto now = std::find(choices.begin(), choices.end(), history::shownUnit(sign, settings.units));
  const auto index = static_cast<std::size_t>(now - choices.begin()) % choices.size();
  const std::size_t next = (index + (back ? choices.size() - 1 : 1)) % choices.size();
  settings.units.choose(sign, choices[next]);
  return settings;
}

void storeMenuUnits(MenuState& state, const history::SuiteSettings& settings) {
  history::writeSuiteSettings(dataFolderOf(state.suite), settings);
  state.suiteSettings = settings;
}

std::string unitWords(history::Sign sign, const history::DisplayUnits& units) {
  std::string words(history::describe(sign).name);
  std::transform(words.begin(), words.end(), words.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return words + " in " + std::string(history::shownUnit(sign, units));
}

}  // namespace kov
