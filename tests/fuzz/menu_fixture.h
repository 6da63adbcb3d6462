#pragma once
// The data folder of the menu program's fuzz target, from the input's first
// byte: a new folder, or three members (one with a log, one with part of
// one, one without) with the chosen scheme or a damaged kov.cnf, and a
// kov.ovl the log program left, another program's or garbage.
#include <cstdint>
#include <string>

#include "platform/headless/headless_machine.h"

namespace kov::fuzz {

struct MenuFolder {
  std::string db2, cnf, ovl;  // as laid out; empty in a new folder
};

MenuFolder menuFolder(headless::HeadlessMachine& hm, std::uint8_t layout);

}  // namespace kov::fuzz
