#include "menu/data_folder_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/mapped_disk.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// There, even as a link that leads nowhere: a data file that cannot be read
// is reported by the menu, never a reason to go elsewhere.
bool present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

std::string quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// mkdir with the owner's rights only; an existing folder is fine.
std::optional<std::string> makeFolder(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return std::nullopt;
  return "cannot make the data folder " + quoted(folder) + ": " + std::strerror(errno);
}

}  // namespace

DataFolderFacts DataFolderFacts::fromEnvironment(std::optional<fs::path> named) {
  DataFolderFacts facts;
  facts.named = std::move(named);
  MappedDisk disk(MappedDisk::fromEnvironment());
  facts.currentDirectory = disk.map().currentDirectory;
  facts.onDriveA = disk.driveLetter() == 'A';
  facts.xdgDataHome = environment("XDG_DATA_HOME");
  facts.home = environment("HOME");
  return facts;
}

DataFolderChoice chooseDataFolder(const DataFolderFacts& facts) {
  using Why = DataFolderChoice::Why;
  if (facts.named) return {Why::Named, *facts.named};
  if (!facts.currentDirectory.empty()) {
    if (facts.onDriveA) return {Why::DriveA, facts.currentDirectory};
    if (present(facts.currentDirectory / "kov.db2") || present(facts.currentDirectory / "kov.cnf"))
      return {Why::HoldsData, facts.currentDirectory};
  }
  // A relative XDG_DATA_HOME is to be ignored, and so is a relative HOME.
  const fs::path xdg(facts.xdgDataHome);
  if (xdg.is_absolute()) return {Why::Default, xdg / "fitness-suite"};
  const fs::path home(facts.home);
  if (home.is_absolute()) return {Why::Default, home / ".local" / "share" / "fitness-suite"};
  return {Why::NoHome, {}};
}

std::optional<std::string> enterDataFolder(const DataFolderChoice& choice) {
  using Why = DataFolderChoice::Why;
  if (choice.why == Why::NoHome)
    return std::string("no data folder: HOME is not set; name one, as in 'vorn FOLDER'");
  std::error_code ec;
  if (!fs::exists(choice.folder, ec)) {
    if (choice.why == Why::Default) {
      // The parents too, each as the folder itself.
      fs::path made;
      for (const fs::path& part : choice.folder) {
        made /= part;
        if (made == made.root_path() || fs::is_directory(made, ec)) continue;
        if (auto problem = makeFolder(made)) return problem;
      }
    } else if (auto problem = makeFolder(choice.folder)) {
      return problem;
    }
  }
  if (!fs::is_directory(choice.folder, ec)) return quoted(choice.folder) + " is not a folder";
  if (::chdir(choice.folder.c_str()) != 0)
    return "cannot open the data folder " + quoted(choice.folder) + ": " + std::strerror(errno);
  return std::nullopt;
}

}  // namespace kov
