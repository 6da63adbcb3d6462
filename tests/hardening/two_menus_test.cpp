// Two menus in one data folder, handing over to their programs at the same
// moments again and again: each program reads the hand-off its own menu
// wrote, and each menu reads back its own program's.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "core/handoff.h"
#include "core/program.h"
#include "core/return_to_menu.h"
#include "menu/menu_return.h"
#include "menu/menu_state.h"
#include "menu/program_start.h"
#include "platform/headless/headless_machine.h"
#include "platform/mapped_disk.h"
#include "tests/support/suite_files.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// exec as fork does it: the program started runs in a child with every
// descriptor of this one (the hand-off lock among them), and this process
// ends with the child's status, as if it had become it.
class ForkingLauncher : public Launcher {
 public:
  explicit ForkingLauncher(std::function<int()> next) : next_(std::move(next)) {}
  [[noreturn]] void replaceWith(const std::string&) override {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(next_());
    int status = 0;
    ::waitpid(child, &status, 0);
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
  }

 private:
  std::function<int()> next_;
};

// The machine of one program on the real folder, starting `next` when it
// hands over.
struct ProgramMachine {
  ProgramMachine(const fs::path& folder, std::function<int()> next)
      : launcher(std::move(next)), disk(DriveMap{folder, std::nullopt, std::nullopt}) {}
  Screen screen;
  headless::VirtualClock clock;
  headless::ScriptedKeyboard keyboard{clock};
  headless::RecordingSpeaker speaker{clock};
  headless::RecordingPrinter printer;
  ForkingLauncher launcher;
  MappedDisk disk;
  Machine machine{screen, keyboard, clock, speaker, printer, launcher, disk};
};

constexpr int kWrongHandoff = 3;

// The menu back from its program: what it reads first thing is the
// hand-off of member `member`.
int menuBack(const fs::path& folder, int member) {
  ProgramMachine menu(folder, [] { return 1; });
  const auto handoff = readReturnedHandoff(Suite(menu.machine, Program::Menu));
  return handoff && handoff->recordNumber == member ? 0 : kWrongHandoff;
}

// The analysis program as its menu started it: start-up, then straight
// back to the menu.
int analysis(const fs::path& folder, int member) {
  ProgramMachine program(folder, [&] { return menuBack(folder, member); });
  int read = 0;
  runSuiteProgram(program.machine, Program::Analysis, [&](Suite& suite) {
    read = suite.handoff.recordNumber;
    if (read == member) returnToMenu(suite);
  });
  return read == member ? 1 : kWrongHandoff;  // 1: the way back came back
}

// One menu's hand-over for `member`, as the menu makes it.
[[noreturn]] void handOver(const fs::path& folder, int member) {
  ProgramMachine menu(folder, [&] { return analysis(folder, member); });
  MenuState state(menu.machine);
  startFromMenu(state, "vor6ovl", test::handoffFor("p", static_cast<std::int16_t>(member), 1));
  ::_exit(1);  // the program was not started
}

pid_t menuLoop(const fs::path& folder, int member, int rounds) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (int round = 0; round < rounds; ++round) {
    const pid_t one = ::fork();
    if (one == 0) handOver(folder, member);
    int status = 0;
    ::waitpid(one, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 99);
  }
  ::_exit(0);
}

TEST(TwoMenus, EachProgramAndEachMenuReadsItsOwnHandoff) {
  headless::HeadlessMachine hm;
  test::writeMembers(hm, {test::makeRecord({'w', "First", "Fay"}), test::makeRecord({'r', "Second", "Sam"})});
  const pid_t first = menuLoop(hm.dir(), 1, 150);
  const pid_t second = menuLoop(hm.dir(), 2, 150);
  for (const pid_t pid : {first, second}) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << (WEXITSTATUS(status) == kWrongHandoff ? "a hand-off of the other menu was read"
                                                 : "a hand-over failed");
  }
}

}  // namespace
}  // namespace kov
