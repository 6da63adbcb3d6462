#include "menu/settings_screen.h"

#include <optional>
#include <vector>

#include "history/signs.h"
#include "menu/key_table.h"
#include "menu/menu_screen.h"
#include "menu/menu_settings.h"
#include "menu/unit_choice.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace kov {
namespace {

constexpr int kPanelRow = 8;
constexpr int kPanelCol = 20;
constexpr int kSchemeRow = 12;
constexpr int kSoundRow = 14;
constexpr int kFirstUnitRow = 16;  // then a row for each sign with a choice of unit
constexpr int kBarCol = 22;
constexpr std::size_t kBarWidth = 36;

constexpr PanelLine kSettingsPanel[] = {
    {'a', "╔══════════════════════════════════════╗"}, {'b', "║           S E T T I N G S            ║"},
    {'a', "╠══════════════════════════════════════╣"}, {'a', "║                                      ║"},
    {'a', "║                                      ║"}, {'a', "║                                      ║"},
    {'a', "║                                      ║"}, {'a', "║                                      ║"},
    {'a', "║                                      ║"}, {'a', "║                                      ║"},
    {'a', "║                                      ║"}, {'a', "║                                      ║"},
    {'a', "╚══════════════════════════════════════╝"},
};

enum class SettingsAction { Leave, PreviousSetting, NextSetting, Back, Forward };
constexpr KeyRow<SettingsAction> kSettingsKeys[] = {
    {plainKey(keys::kEsc), SettingsAction::Leave, "Esc-Prev Menu", 2},
    {extendedKey(keys::kUp), SettingsAction::PreviousSetting, "↑↓-Choose", 20},
    {extendedKey(keys::kDown), SettingsAction::NextSetting, ""},
    {extendedKey(keys::kLeft), SettingsAction::Back, "←→-Change", 34},
    {extendedKey(keys::kRight), SettingsAction::Forward, ""},
    {plainKey(keys::kEnter), SettingsAction::Forward, "◄─┘ Change", 65},
    {plainKey(' '), SettingsAction::Forward, ""},
};

void drawSetting(MenuState& state, int row, const std::string& label, const std::string& value,
                 bool pointed) {
  const MenuColours colours = menuColours(state.suite);
  setColour(state.suite, pointed ? colours.bar : colours.panel);
  // One space and 17 cells of label put the value at column 40 on both lines. Padding to the full
  // 36 cells draws the bar at full length and wipes a longer old value.
  state.suite.screen().writeBytesAt(row, kBarCol, cells(" " + fitted(label, 17) + value, kBarWidth));
}

// The rows, top to bottom: the colour scheme, the sound, then the unit of
// each sign that has a choice of them.
struct SettingRow {
  int row;
  std::optional<history::Sign> sign;  // a unit's row
  bool sound = false;
};

std::vector<SettingRow> settingRows() {
  std::vector<SettingRow> rows{{kSchemeRow, std::nullopt}, {kSoundRow, std::nullopt, true}};
  int row = kFirstUnitRow;
  for (const history::Sign sign : history::signsWithUnits()) rows.push_back({row++, sign});
  return rows;
}

void drawSettings(MenuState& state, const std::vector<SettingRow>& rows, std::size_t pointed) {
  drawMenuScreen(state, "Settings");
  drawKeyHelp(state.suite, keyHelpLine<SettingsAction>(kSettingsKeys));
  const MenuColours colours = menuColours(state.suite);
  drawPanel(state.suite, kPanelRow, kPanelCol, kSettingsPanel, {.a = colours.panel, .b = colours.heading});
  const DisplaySettings& settings = state.suite.settings;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const SettingRow& row = rows[k];
    if (row.sign) {
      drawSetting(state, row.row, std::string(history::describe(*row.sign).name),
                  std::string(history::shownUnit(*row.sign, state.suiteSettings.units)), k == pointed);
    } else {
      drawSetting(state, row.row, row.sound ? "Sound" : "Colour scheme",
                  row.sound ? soundName(settings) : colourSchemeName(settings), k == pointed);
    }
  }
}

// Stores `changed` and takes it; the old settings stay when it cannot be stored.
void changeSettings(MenuState& state, const DisplaySettings& changed) {
  try {
    // The file comes first: if it cannot be written, the suite still has the settings that were in
    // force. Once it is written, useSettings runs before the notice so that the notice appears in
    // the new colours.
    writeMenuSettings(state.suite, changed);
  } catch (const SuiteError& error) {
    showRefusal(state, "Not changed - " + error.fullText());
    return;
  }
  useSettings(state.suite, changed);
  showNotice(state, "Saved: " + colourSchemeName(changed) + ", sound " + soundName(changed));
}

void changeUnit(MenuState& state, history::Sign sign, bool back) {
  const history::SuiteSettings changed = withNextUnit(state.suiteSettings, sign, back);
  try {
    storeMenuUnits(state, changed);
  } catch (const SuiteError& error) {
    showRefusal(state, "Not changed - " + (error.subject().empty() ? error.fullText() : error.subject()));
    return;
  }
  showNotice(state, "Saved: " + unitWords(sign, changed.units));
}

void change(MenuState& state, const SettingRow& row, bool back) {
  const DisplaySettings& now = state.suite.settings;
  if (row.sign)
    changeUnit(state, *row.sign, back);
  else
    changeSettings(state, row.sound ? toggledSound(now) : nextColourScheme(now, back));
}

}  // namespace

void runSettings(MenuState& state) {
  const std::vector<SettingRow> rows = settingRows();
  std::size_t pointed = 0;
  drawSettings(state, rows, pointed);
  for (;;) {
    const auto action = actionOf<SettingsAction>(kSettingsKeys, readKey(state.suite));
    state.notice.clear();
    if (action == SettingsAction::Leave) return;
    if (action == SettingsAction::NextSetting) pointed = (pointed + 1) % rows.size();
    if (action == SettingsAction::PreviousSetting) pointed = (pointed + rows.size() - 1) % rows.size();
    const bool changing = action == SettingsAction::Back || action == SettingsAction::Forward;
    if (changing) change(state, rows[pointed], action == SettingsAction::Back);
    drawSettings(state, rows, pointed);
    // Turning the sound on sounds a tone, so the member hears that it works.
    if (changing && rows[pointed].sound && state.suite.soundOn() && !state.noticeIsRefusal)
      playTone(state.suite, 1200, 1);
  }
}

}  // namespace kov
