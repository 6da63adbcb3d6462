#pragma once
// kov.cnf as the menu keeps it: fields 1 to 3 as read, field 4 the colour
// scheme and field 5 the sound, always replaced whole.
#include <string>

#include "core/settings.h"
#include "core/suite.h"

namespace kov {

// What a new data folder starts with: colour scheme A, sound on.
DisplaySettings newFolderSettings();

// Replaces kov.cnf atomically; throws SuiteError(DeviceFault).
void writeMenuSettings(const Suite& suite, const DisplaySettings& settings);
// Takes `settings` for the menu's own screens: the palette follows at once.
void useSettings(Suite& suite, const DisplaySettings& settings);

// The next colour scheme in the order A, B, monochrome (a scheme character
// other than "1" and "2" counts as monochrome); `back` goes the other way.
DisplaySettings nextColourScheme(DisplaySettings settings, bool back);
DisplaySettings toggledSound(DisplaySettings settings);

// "Colours A", "Colours B", "Monochrome"; "On", "Off".
std::string colourSchemeName(const DisplaySettings& settings);
std::string soundName(const DisplaySettings& settings);

}  // namespace kov
