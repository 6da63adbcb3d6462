#include "platform/program_lookup.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

namespace kov::terminal {
namespace {

namespace fs = std::filesystem;

class ProgramLookup : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kov-lookup-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    for (const char* folder : {"own", "bin1", "bin2", "data", "data/bin"})
      fs::create_directories(root_ / folder);
    previous_ = fs::current_path();
    fs::current_path(root_ / "data");  // where a program of the suite runs
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(root_);
  }

  fs::path program(const std::string& folder, const std::string& name, bool executable = true) {
    const fs::path path = root_ / folder / name;
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return path;
  }
  std::string dir(const std::string& folder) const { return (root_ / folder).string(); }

  fs::path root_;
  fs::path previous_;
};

TEST_F(ProgramLookup, OwnFolderComesFirst) {
  const fs::path own = program("own", "vorn");
  program("bin1", "vorn");
  EXPECT_EQ(findProgram("vorn", root_ / "own", dir("bin1")), own);
}

TEST_F(ProgramLookup, ThenPathInOrder) {
  program("bin1", "estimate", false);  // not executable: passed over
  const fs::path second = program("bin2", "estimate");
  EXPECT_EQ(findProgram("estimate", root_ / "own", dir("bin1") + ":" + dir("bin2")), second);
  // An empty own folder is skipped, and the search goes on to the path.
  EXPECT_EQ(findProgram("estimate", fs::path{}, dir("bin2") + ":" + dir("bin1")), second);
}

TEST_F(ProgramLookup, NeverTheCurrentDirectory) {
  // The current directory holds the data; a file there that happens to be
  // named like a program must not be started.
  program("data", "vitallog");
  program("data/bin", "vitallog");
  // An empty PATH entry traditionally means the current directory, hence "" and ":". The entry
  // "bin" would resolve to data/bin, where a matching program does lie.
  for (const std::string path : {"", ":", ".", "./", "bin", "::.:bin:", "data"}) {
    EXPECT_EQ(findProgram("vitallog", root_ / "own", path), std::nullopt) << "PATH=" << path;
  }
  // A relative folder for the program's own folder does not count either.
  EXPECT_EQ(findProgram("vitallog", ".", ""), std::nullopt);
  // Skipping the relative entries does not stop the search.
  const fs::path real = program("bin2", "vitallog");
  EXPECT_EQ(findProgram("vitallog", root_ / "own", ".::bin:" + dir("bin2")), real);
}

TEST_F(ProgramLookup, OnlyBareNames) {
  program("own", "vorn");
  program("bin1", "vorn");
  // "../own/vorn" would reach a real program once joined to a folder, and joining the absolute
  // "/bin/sh" would discard the folder altogether.
  for (const std::string name : {"", ".", "..", "../own/vorn", "own/vorn", "/bin/sh"}) {
    EXPECT_EQ(findProgram(name, root_ / "own", dir("bin1")), std::nullopt) << name;
  }
}

TEST_F(ProgramLookup, FoldersAreNoPrograms) {
  fs::create_directories(root_ / "own" / "vorn");
  // With the execute bit set, a test of permissions alone would take the folder for a program.
  fs::permissions(root_ / "own" / "vorn", fs::perms::owner_all);
  EXPECT_EQ(findProgram("vorn", root_ / "own", ""), std::nullopt);
}

TEST(OwnFolder, IsWhereThisTestLives) {
  // The check below relies on the test binary being named kov_terminal_tests.
  const fs::path folder = ownFolder();
  EXPECT_TRUE(folder.is_absolute());
  EXPECT_TRUE(fs::exists(folder / "kov_terminal_tests"));
}

}  // namespace
}  // namespace kov::terminal
