#pragma once
// The end of every program: back to the menu program `vorn` (after the
// program-disk prompt when the suite runs from drive A), or on to the next
// program of the suite.
#include <string>

#include "core/suite.h"

namespace kov {

// Disk status of the program-disk check.
enum class DiskStatus { Unchecked, FileNotFound, NotReady };

// Asks for the program disk in drive A until it holds the menu program, or
// the member presses Esc (then false: the screen is cleared and no program
// is to be started).
bool promptForProgramDisk(Suite& suite);

// Replaces the program by `vorn`. Returns only when the member ended the
// program at the disk prompt; throws SuiteError(ProgramNotStarted) when the
// menu program cannot be started.
void returnToMenu(Suite& suite);

// Replaces the program by another of the suite (the log program starts the
// analysis this way); throws SuiteError(ProgramNotStarted) when it cannot.
[[noreturn]] void startProgram(Suite& suite, const std::string& name);

}  // namespace kov
