// Two menus in one data folder, handing over to their programs at the same
// moments again and again: each program reads the hand-off its own menu
// wrote, and each menu reads back its own program's. Each step is a
// process started by exec, as the suite's programs are (kov-handoff-step).
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/headless/headless_machine.h"
#include "tests/support/suite_files.h"

extern char** environ;

namespace kov {
namespace {

namespace fs = std::filesystem;

constexpr int kWrongHandoff = 3;

// One menu's hand-over for `member` and the way back: its exit status.
int handOver(const fs::path& folder, int member) {
  std::string step = KOV_HANDOFF_STEP;
  std::string role = "menu";
  std::string where = folder.string();
  std::string number = std::to_string(member);
  char* const argv[] = {step.data(), role.data(), where.data(), number.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, step.c_str(), nullptr, nullptr, argv, environ) != 0) return 99;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// A menu handing over `rounds` times, in a process of its own.
pid_t menuLoop(const fs::path& folder, int member, int rounds) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (int round = 0; round < rounds; ++round) {
    const int status = handOver(folder, member);
    if (status != 0) ::_exit(status);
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
