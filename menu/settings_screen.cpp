#include "menu/settings_screen.h"

#include "menu/key_table.h"
#include "menu/menu_screen.h"
#include "menu/menu_settings.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace kov {
namespace {

constexpr int kPanelRow = 8;
constexpr int kPanelCol = 20;
constexpr int kSchemeRow = 12;
constexpr int kSoundRow = 14;
constexpr int kBarCol = 22;
constexpr std::size_t kBarWidth = 36;

constexpr PanelLine kSettingsPanel[] = {
    {'a', "╔══════════════════════════════════════╗"}, {'b', "║           S E T T I N G S            ║"},
    {'a', "╠══════════════════════════════════════╣"}, {'a', "║                                      ║"},
    {'a', "║                                      ║"}, {'a', "║                                      ║"},
    {'a', "║                                      ║"}, {'a', "║                                      ║"},
    {'a', "╚══════════════════════════════════════╝"},
};

enum class SettingsAction { Leave, OtherSetting, Back, Forward };
constexpr KeyRow<SettingsAction> kSettingsKeys[] = {
    {plainKey(keys::kEsc), SettingsAction::Leave, "Esc-Prev Menu", 2},
    {extendedKey(keys::kUp), SettingsAction::OtherSetting, "↑↓-Choose", 20},
    {extendedKey(keys::kDown), SettingsAction::OtherSetting, ""},
    {extendedKey(keys::kLeft), SettingsAction::Back, "←→-Change", 34},
    {extendedKey(keys::kRight), SettingsAction::Forward, ""},
    {plainKey(keys::kEnter), SettingsAction::Forward, "◄─┘ Change", 65},
    {plainKey(' '), SettingsAction::Forward, ""},
};

void drawSetting(MenuState& state, int row, const std::string& label, const std::string& value,
                 bool pointed) {
  const MenuColours colours = menuColours(state.suite);
  setColour(state.suite, pointed ? colours.bar : colours.panel);
  state.suite.screen().writeBytesAt(row, kBarCol, cells(" " + fitted(label, 17) + value, kBarWidth));
}

void drawSettings(MenuState& state, bool soundPointed) {
  drawMenuScreen(state, "Settings");
  drawKeyHelp(state.suite, keyHelpLine<SettingsAction>(kSettingsKeys));
  const MenuColours colours = menuColours(state.suite);
  drawPanel(state.suite, kPanelRow, kPanelCol, kSettingsPanel, {.a = colours.panel, .b = colours.heading});
  const DisplaySettings& settings = state.suite.settings;
  drawSetting(state, kSchemeRow, "Colour scheme", colourSchemeName(settings), !soundPointed);
  drawSetting(state, kSoundRow, "Sound", soundName(settings), soundPointed);
}

// Stores `changed` and takes it; the old settings stay when it cannot be stored.
void changeSettings(MenuState& state, const DisplaySettings& changed) {
  try {
    writeMenuSettings(state.suite, changed);
  } catch (const SuiteError& error) {
    showRefusal(state, "Not changed - " + error.fullText());
    return;
  }
  useSettings(state.suite, changed);
  showNotice(state, "Saved: " + colourSchemeName(changed) + ", sound " + soundName(changed));
}

}  // namespace

void runSettings(MenuState& state) {
  bool soundPointed = false;
  drawSettings(state, soundPointed);
  for (;;) {
    const auto action = actionOf<SettingsAction>(kSettingsKeys, readKey(state.suite));
    state.notice.clear();
    if (action == SettingsAction::Leave) return;
    if (action == SettingsAction::OtherSetting) soundPointed = !soundPointed;
    const bool change = action == SettingsAction::Back || action == SettingsAction::Forward;
    if (change) {
      const DisplaySettings& now = state.suite.settings;
      changeSettings(
          state, soundPointed ? toggledSound(now) : nextColourScheme(now, action == SettingsAction::Back));
    }
    drawSettings(state, soundPointed);
    // Turning the sound on sounds a tone, so the member hears that it works.
    if (change && soundPointed && state.suite.soundOn() && !state.noticeIsRefusal)
      playTone(state.suite, 1200, 1);
  }
}

}  // namespace kov
