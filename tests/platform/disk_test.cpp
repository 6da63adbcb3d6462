// Drives A and B as folders of this machine.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/errors.h"
#include "platform/headless/headless_machine.h"
#include "platform/mapped_disk.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// The case floppyAB starts with the same letters as floppyA, so comparing the paths as plain
// strings would answer 'A'. It expects 'C', because only a whole folder name counts as a match.
TEST(MappedDisk, DriveLetterFromWhereTheCurrentDirectoryLies) {
  headless::HeadlessMachine hm;
  fs::create_directories(hm.file("floppyA/sub"));
  fs::create_directories(hm.file("floppyB"));
  fs::create_directories(hm.file("floppyAB"));
  const struct {
    const char* cwd;
    char letter;
  } cases[] = {{"floppyA", 'A'}, {"floppyA/sub", 'A'}, {"floppyB", 'B'}, {"floppyAB", 'C'}, {"", 'C'}};
  for (const auto& c : cases) {
    MappedDisk disk({hm.file(c.cwd), hm.file("floppyA"), hm.file("floppyB")});
    EXPECT_EQ(disk.driveLetter(), c.letter) << c.cwd;
  }
  // Without folders for A and B there is nothing the current directory could lie in, so the answer
  // is 'C'.
  MappedDisk unset({hm.dir(), std::nullopt, std::nullopt});
  EXPECT_EQ(unset.driveLetter(), 'C');
}

TEST(MappedDisk, ResolvesDosNames) {
  headless::HeadlessMachine hm;
  fs::create_directories(hm.file("a"));
  fs::create_directories(hm.file("b"));
  // This test never creates the folder "fit", yet names without a drive letter resolve into it.
  // Only the folders given for the drives have to exist.
  MappedDisk disk({hm.file("fit"), hm.file("a"), hm.file("b")});
  EXPECT_EQ(disk.resolve("kov.ovl"), hm.file("fit/kov.ovl"));
  EXPECT_EQ(disk.resolve("b:\\kov.db2"), hm.file("b/kov.db2"));
  EXPECT_EQ(disk.resolve("B:\\kov.db2"), hm.file("b/kov.db2"));
  EXPECT_EQ(disk.resolve("a:\\vorn.exe"), hm.file("a/vorn.exe"));
  // No folder for drive B, or a folder that is gone: no disk in the drive.
  MappedDisk noB({hm.file("fit"), hm.file("a"), std::nullopt});
  MappedDisk goneB({hm.file("fit"), hm.file("a"), hm.file("gone")});
  // ADD_FAILURE lets the loop go on, so a fault with the first disk does not hide the result of
  // the second.
  for (MappedDisk* d : {&noB, &goneB}) {
    try {
      d->resolve("b:\\kov.db2");
      ADD_FAILURE();
    } catch (const SuiteError& e) {
      EXPECT_EQ(e.failure(), Failure::DiskNotReady);
    }
  }
}

TEST(MappedDisk, ProgramDiskCheck) {
  headless::HeadlessMachine hm;
  fs::create_directories(hm.file("a"));
  MappedDisk disk({hm.dir(), hm.file("a"), std::nullopt});
  // The same disk object is asked three times while its folder changes, so the answer has to come
  // from the file system at each call and not from the constructor.
  EXPECT_FALSE(disk.programOnDriveA("vorn"));
  std::ofstream(hm.file("a/vorn")) << "x";
  EXPECT_TRUE(disk.programOnDriveA("vorn"));
  // A program that is missing from the disk is an answer, false; a folder that is missing is an
  // error.
  fs::remove_all(hm.file("a"));
  try {
    disk.programOnDriveA("vorn");
    FAIL();
  } catch (const SuiteError& e) {
    EXPECT_EQ(e.failure(), Failure::DiskNotReady);
  }
}

}  // namespace
}  // namespace kov
