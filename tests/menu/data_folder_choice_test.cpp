// Which folder the menu keeps its data in, and making and entering it.
#include "menu/data_folder_choice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace kov {
namespace {

namespace fs = std::filesystem;
using Why = DataFolderChoice::Why;

// Gives each test an empty folder of its own. The tests change the current folder, which belongs
// to the whole process, so it is noted before each test and put back after it.
class DataFolderChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kov-data-folder-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    start_ = fs::current_path();
  }
  void TearDown() override {
    // This comes before the removal because a test may have ended inside root_. Deleting the
    // folder the process stands in would make the next test's fs::current_path() fail.
    fs::current_path(start_);
    fs::remove_all(root_);
  }
  // Makes a folder under root_, with an empty file in it if one is named. The file's presence is
  // what counts for the choice, not its content.
  fs::path folder(const std::string& name, const std::string& file = "") {
    fs::create_directories(root_ / name);
    if (!file.empty()) std::ofstream(root_ / name / file) << "";
    return root_ / name;
  }
  // The mask keeps the set-id and sticky bits as well as the permissions, so an unexpected one
  // shows up. A path that cannot be read gives 0, which matches none of the modes expected here.
  static unsigned mode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777U) : 0U;
  }

  fs::path root_;
  fs::path start_;
};

TEST_F(DataFolderChoiceTest, TheNamedFolderThenOneWithDataThenTheDefault) {
  const fs::path empty = folder("empty");
  const fs::path withMembers = folder("members", "kov.db2");
  const fs::path withSettings = folder("settings", "kov.cnf");
  const fs::path withHandoffOnly = folder("handoff", "kov.ovl");
  const fs::path withDanglingLink = folder("link");
  fs::create_symlink(root_ / "gone", withDanglingLink / "kov.db2");
  const struct {
    const char* what;
    DataFolderFacts facts;
    DataFolderChoice choice;
  } cases[] = {
      {"a named folder wins over data here",
       {.named = fs::path("elsewhere"), .currentDirectory = withMembers, .home = "/home/pat"},
       {Why::Named, "elsewhere"}},
      {"members here", {.currentDirectory = withMembers, .home = "/home/pat"}, {Why::HoldsData, withMembers}},
      {"settings here",
       {.currentDirectory = withSettings, .home = "/home/pat"},
       {Why::HoldsData, withSettings}},
      {"a kov.db2 that leads nowhere is still data here",
       {.currentDirectory = withDanglingLink, .home = "/home/pat"},
       {Why::HoldsData, withDanglingLink}},
      {"an empty folder: the default under XDG_DATA_HOME",
       {.currentDirectory = empty, .xdgDataHome = "/srv/xdg", .home = "/home/pat"},
       {Why::Default, "/srv/xdg/fitness-suite"}},
      {"an empty folder without XDG_DATA_HOME: under the home folder",
       {.currentDirectory = empty, .home = "/home/pat"},
       {Why::Default, "/home/pat/.local/share/fitness-suite"}},
      {"a hand-off file alone is no data",
       {.currentDirectory = withHandoffOnly, .home = "/home/pat"},
       {Why::Default, "/home/pat/.local/share/fitness-suite"}},
      {"a relative XDG_DATA_HOME is ignored",
       {.currentDirectory = empty, .xdgDataHome = "xdg", .home = "/home/pat"},
       {Why::Default, "/home/pat/.local/share/fitness-suite"}},
      {"no home and no XDG_DATA_HOME", {.currentDirectory = empty}, {Why::NoHome, {}}},
      {"a relative home is no home", {.currentDirectory = empty, .home = "pat"}, {Why::NoHome, {}}},
      {"the program disk keeps its folder: the data is on drive B",
       {.currentDirectory = empty, .onDriveA = true, .home = "/home/pat"},
       {Why::DriveA, empty}},
      {"the current folder unknown",
       {.home = "/home/pat"},
       {Why::Default, "/home/pat/.local/share/fitness-suite"}},
  };
  for (const auto& c : cases) {
    const DataFolderChoice choice = chooseDataFolder(c.facts);
    EXPECT_EQ(choice.why, c.choice.why) << c.what;
    EXPECT_EQ(choice.folder, c.choice.folder) << c.what;
  }
}

TEST_F(DataFolderChoiceTest, TheDefaultFolderIsMadeWithItsParentsForTheOwnerAlone) {
  const fs::path data = root_ / "home" / ".local" / "share" / "fitness-suite";
  ASSERT_EQ(enterDataFolder({Why::Default, data}), std::nullopt);
  // equivalent compares the folders themselves, not their spelling, so a link somewhere in the
  // temporary path does not matter.
  EXPECT_TRUE(fs::equivalent(fs::current_path(), data));
  EXPECT_EQ(mode(data), 0700U);
  EXPECT_EQ(mode(root_ / "home" / ".local"), 0700U);
  // Once there, it is entered as it is.
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  ASSERT_EQ(enterDataFolder({Why::Default, data}), std::nullopt);
  // 0750 is the owner's 0700 with the group's read and execute bits added just above. Getting it
  // back shows that entering an existing folder does not reset its mode to 0700.
  EXPECT_EQ(mode(data), 0750U);
}

TEST_F(DataFolderChoiceTest, ANamedFolderIsMadeButNotItsParents) {
  // "mine" is a relative name, so the current folder must be root_ for it to be made there.
  fs::current_path(root_);
  ASSERT_EQ(enterDataFolder({Why::Named, "mine"}), std::nullopt);
  EXPECT_TRUE(fs::equivalent(fs::current_path(), root_ / "mine"));
  EXPECT_EQ(mode(root_ / "mine"), 0700U);

  // The current folder is now "mine", so the path is given in full. Its parent "no" is missing,
  // and for a named folder only the last level is made.
  const auto problem = enterDataFolder({Why::Named, root_ / "no" / "such"});
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, "cannot make the data folder '" + (root_ / "no" / "such").string() +
                          "': No such file or directory");
  // The failed call must not leave a half-made path behind.
  EXPECT_FALSE(fs::exists(root_ / "no"));
}

TEST_F(DataFolderChoiceTest, WhatCannotBeEnteredIsSaidAndLeavesTheCurrentFolder) {
  const fs::path file = folder("f", "kov.db2") / "kov.db2";
  fs::current_path(root_);
  EXPECT_EQ(enterDataFolder({Why::Named, file}), "'" + file.string() + "' is not a folder");
  EXPECT_EQ(enterDataFolder({Why::NoHome, {}}),
            "no data folder: HOME is not set; name one, as in 'vorn FOLDER'");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), root_));
}

}  // namespace
}  // namespace kov
