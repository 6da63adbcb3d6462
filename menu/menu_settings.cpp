/*
 * Makes changed copies of the display settings, names their values for the screen, and stores or
 * applies them. Storing and applying are separate, so a caller can keep the old settings in force
 * when the file cannot be written.
 */
#include "menu/menu_settings.h"

#include "core/files.h"
#include "core/screen_kit.h"

namespace kov {

DisplaySettings newFolderSettings() {
  DisplaySettings settings;
  settings.fields[3] = "1";
  settings.fields[4] = "1";
  return settings;
}

void writeMenuSettings(const Suite& suite, const DisplaySettings& settings) {
  replaceFileAtomically(suite.dataPath("kov.cnf"), formatDisplaySettings(settings),
                        suite.dataName("kov.cnf"));
}

void useSettings(Suite& suite, const DisplaySettings& settings) {
  suite.settings = settings;
  suite.settingsMissing = false;
  suite.palette = Palette::forScheme(suite.displayScheme());
}

DisplaySettings nextColourScheme(DisplaySettings settings, bool back) {
  const char scheme = settings.schemeChar();
  const int index = scheme == '1' ? 0 : scheme == '2' ? 1 : 2;
  static constexpr const char* kSchemes[] = {"1", "2", "3"};
  // Adding 2 modulo 3 steps back by one without a negative index: back from "1" is (0 + 2) % 3 =
  // 2, so "3", and forward from "3" is 3 % 3 = 0, so "1".
  settings.fields[3] = kSchemes[(index + (back ? 2 : 1)) % 3];
  return settings;
}

DisplaySettings toggledSound(DisplaySettings settings) {
  settings.fields[4] = settings.soundOn() ? "0" : "1";
  return settings;
}

std::string colourSchemeName(const DisplaySettings& settings) {
  const char scheme = settings.schemeChar();
  return scheme == '1' ? "Colours A" : scheme == '2' ? "Colours B" : "Monochrome";
}

std::string soundName(const DisplaySettings& settings) {
  return settings.soundOn() ? "On" : "Off";
}

}  // namespace kov
