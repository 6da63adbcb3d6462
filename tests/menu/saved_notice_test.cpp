// The notice after an export or a report names the file and its folder
// within the notice row.
#include "menu/saved_notice.h"

#include <gtest/gtest.h>

namespace kov {
namespace {

TEST(SavedNotice, NamesTheFolderAndKeepsItsEndWhenLong) {
  const std::string name = "history-1-Smith-2027-01-02.csv";  // 30 cells
  const std::string tail = " (12 readings)";
  // "Saved as " + name + " in " + tail leave 78 - 57 = 21 cells for the folder.
  const struct {
    const char* what;
    std::string folder;
    std::string shown;
  } cases[] = {
      {"a short folder, whole", "/home/anna/kov", "/home/anna/kov"},
      {"exactly the room", "/home/anna/fitness/k", "/home/anna/fitness/k"},
      {"one cell more: cut at a slash", "/home/anna/fitness/kov", ".../anna/fitness/kov"},
      {"long, from the last slash that fits", "/home/anna/documents/health/fitness-suite",
       ".../fitness-suite"},
      {"a last folder longer than the room keeps its end", "/home/anna/a-very-long-folder-name-indeed",
       "...folder-name-indeed"},
      {"UTF-8 becomes code-page-437 cells", "/home/ren\xC3\xA9/kov", "/home/ren\x82/kov"},
  };
  for (const auto& c : cases) {
    const std::string notice = savedNotice("Saved as", name, c.folder, tail);
    EXPECT_EQ(notice, "Saved as " + name + " in " + c.shown + tail) << c.what;
    EXPECT_LE(notice.size(), kNoticeCells) << c.what;
  }
}

TEST(SavedNotice, ANameThatLeavesNoRoomForAFolderStandsAlone) {
  const std::string name(66, 'n');
  EXPECT_EQ(savedNotice("Report saved as", name, "/home/anna"), "Report saved as " + name);
  // With room for a few cells, the folder's end.
  EXPECT_EQ(savedNotice("Saved as", std::string(58, 'n'), "/home/anna/kov"),
            "Saved as " + std::string(58, 'n') + " in .../kov");
}

}  // namespace
}  // namespace kov
