#pragma once
// Which folder the menu keeps its data in, and going there before the menu
// starts, so that the programs it starts find kov.ovl in their current folder.
#include <filesystem>
#include <optional>
#include <string>

namespace kov {

// What the choice depends on; fromEnvironment() fills it from this process.
struct DataFolderFacts {
  std::optional<std::filesystem::path> named;  // vorn FOLDER
  std::filesystem::path currentDirectory;
  bool onDriveA = false;    // the current folder lies in KOV_DRIVE_A
  std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
  std::string home;         // $HOME, empty when unset

  static DataFolderFacts fromEnvironment(std::optional<std::filesystem::path> named);
};

struct DataFolderChoice {
  enum class Why {
    Named,      // the folder on the command line
    DriveA,     // running from the program disk: the data is on drive B
    HoldsData,  // the current folder already holds kov.db2 or kov.cnf
    Default,    // $XDG_DATA_HOME/fitness-suite or ~/.local/share/fitness-suite
    NoHome,     // none of these, and no home folder to put one in
  };
  Why why;
  std::filesystem::path folder;  // empty for NoHome
  bool operator==(const DataFolderChoice&) const = default;
};

DataFolderChoice chooseDataFolder(const DataFolderFacts& facts);

// Makes the chosen folder when it is missing (readable by its owner alone;
// the default one with its missing parents) and changes into it. Nothing
// when that worked, else what failed, in words.
std::optional<std::string> enterDataFolder(const DataFolderChoice& choice);

}  // namespace kov
