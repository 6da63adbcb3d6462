// vorn: the menu program of the fitness suite.
#include "core/main/terminal_main.h"
#include "menu/menu.h"

int main(int argc, char** argv) {
  return kov::terminalMain(argc, argv,
                           {"vorn", "The menu of the fitness suite: members, programs and settings.",
                            "Start it in the folder that holds (or is to hold) the suite's data."},
                           [](kov::Machine& machine, std::string& message) {
                             const kov::ProgramEnd end = kov::runMenu(machine);
                             message = end.message;
                             return end.status;
                           });
}
