/*
 * Recognises the shared options by exact match and builds the version line.
 */
#include "core/command_options.h"

#ifndef KOV_VERSION
// Must be a string literal: versionLine joins it to the text before it.
#define KOV_VERSION "0.0.0"
#endif

namespace kov {

StandardOption standardOption(std::string_view argument) {
  if (argument == "--help" || argument == "-h") return StandardOption::Help;
  if (argument == "--version" || argument == "-V") return StandardOption::Version;
  return StandardOption::None;
}

std::string versionLine(std::string_view program) {
  return std::string(program) + " (fitness suite) " KOV_VERSION;
}

}  // namespace kov
