#pragma once
// A check of the terminal: shows every key as the bytes the suite receives.
#include <string>

#include "platform/machine.h"

namespace kov::tools {

// "0 59" for F1, "19" for Ctrl+S.
std::string keyBytes(const std::string& key);

// Runs until Esc twice in a row or "q"; returns the exit status.
int runKeyEcho(Machine& machine);

}  // namespace kov::tools
