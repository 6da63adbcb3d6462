// kov-add-loop FOLDER [CYCLES]: the menu on the headless machine, against
// the real data files in FOLDER, adding one member per cycle through its
// member form, over and over. Member n is "Member" n, so that a test can
// tell each record from the others (in letters: a name takes no digits). A
// kov.db2 that ends in an unfinished record is repaired first (Enter at the
// menu's message). CYCLES 0 (the default) runs until the process is killed,
// which is what the crash test does to it.
#include <cstdio>
#include <optional>
#include <string>

#include "core/member.h"
#include "menu/menu.h"
#include "platform/keys.h"
#include "tests/hardening/folder_machine.h"

namespace {

using namespace kov;

// "Member" and the number in letters (the form takes no digits in a name).
std::string memberName(int number) {
  std::string name = "Member";
  for (; number > 0; number /= 26) name += static_cast<char>('a' + number % 26);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<long> cycles = test::loopCycles(argc, argv, "kov-add-loop");
  if (!cycles) return 2;
  test::FolderMachine folder(argv[1]);
  headless::ScriptedKeyboard& keyboard = folder.keyboard;
  MappedDisk& disk = folder.disk;
  Machine& machine = folder.machine;
  const MemberFile file(disk.resolve("kov.db2"), "kov.db2");
  for (long cycle = 1; *cycles == 0 || cycle <= *cycles; ++cycle) {
    const MemberFileEnd end = file.end();
    if (end.tailBytes > 0) keyboard.press(keys::Enter);
    keyboard.type("m");
    keyboard.press(keys::F2);
    keyboard.type("r");
    keyboard.press(keys::Tab);
    keyboard.type(memberName(end.wholeRecords + 1));
    keyboard.press(keys::Tab);
    keyboard.type("Ann");
    keyboard.press(keys::Tab);
    keyboard.type("f");
    keyboard.press(keys::Tab);
    keyboard.type("5");
    keyboard.press(keys::Tab);
    keyboard.type("6");
    keyboard.press(keys::F2);
    try {
      const ProgramEnd ended = runMenu(machine);
      std::fprintf(stderr, "kov-add-loop: cycle %ld: the menu ended: %s\n", cycle, ended.message.c_str());
      return 1;
    } catch (const headless::KeysExhausted&) {
      // The member is stored and the menu waits for the next key.
    }
    if (file.count() != end.wholeRecords + 1) {
      std::fprintf(stderr, "kov-add-loop: cycle %ld: no member was added\n", cycle);
      return 1;
    }
  }
  return 0;
}
