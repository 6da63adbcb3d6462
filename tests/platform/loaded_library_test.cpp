// The libraries loaded when a job first needs them: the ones the build
// names load with every function the suite calls, and one that cannot be
// loaded or lacks a function says so in words, naming what to reinstall.
#include "platform/loaded_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/sqlite_library.h"
#include "imports/expat_library.h"

namespace kov {
namespace {

void somethingElse() {}

TEST(LoadedLibrary, TheBuildsLibrariesLoadWithEveryFunctionTheSuiteCalls) {
  EXPECT_EQ(history::sql::libraryFailure(), "");
  EXPECT_EQ(imports::expatFailure(), "");
  // Each found function is the library's own, and answers.
  LoadedLibrary sqlite(history::sql::sqliteLibrary());
  const char* (*version)() = nullptr;
  sqlite.find("sqlite3_libversion", version);
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::string(version()).substr(0, 2), "3.");
  EXPECT_TRUE(sqlite.usable());
}

TEST(LoadedLibrary, ALibraryThatCannotBeLoadedSaysWhichAndWhatToReinstall) {
  struct Case {
    LibraryName name;
    std::string failure;
  };
  const std::vector<Case> cases = {
      {{"the SQLite library", "libkov-not-there.so.0", "libsqlite3-0"},
       "the SQLite library cannot be loaded - reinstall libsqlite3-0 (libkov-not-there.so.0)"},
      {{"the XML library", "libkov-not-there.so.1", ""},
       "the XML library cannot be loaded - reinstall it (libkov-not-there.so.1)"},
  };
  for (const Case& c : cases) {
    LoadedLibrary library(c.name);
    EXPECT_FALSE(library.usable()) << c.name.soname;
    EXPECT_EQ(library.failure(), c.failure);
    // Nothing is found in it, and the reason stays the first one.
    void (*function)() = &somethingElse;
    library.find("sqlite3_libversion", function);
    EXPECT_EQ(function, nullptr);
    EXPECT_EQ(library.failure(), c.failure);
  }
}

TEST(LoadedLibrary, ALibraryThatLacksAFunctionNamesTheFirstMissing) {
  const LibraryName real = history::sql::sqliteLibrary();
  LoadedLibrary sqlite({real.title, real.soname, "libsqlite3-0"});
  int (*function)() = nullptr;
  sqlite.find("sqlite3_kov_no_such_function", function);
  EXPECT_EQ(function, nullptr);
  sqlite.find("sqlite3_libversion_number", function);
  EXPECT_NE(function, nullptr);
  sqlite.find("sqlite3_kov_another", function);
  EXPECT_FALSE(sqlite.usable());
  EXPECT_EQ(sqlite.failure(), "the SQLite library is incomplete - reinstall libsqlite3-0 (" +
                                  std::string(real.soname) + " lacks sqlite3_kov_no_such_function)");
}

}  // namespace
}  // namespace kov
