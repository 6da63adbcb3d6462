#include "platform/mapped_disk.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <system_error>

#include "platform/errors.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// Whether `inner` is `outer` or lies below it, comparing canonical paths.
bool liesIn(const fs::path& inner, const fs::path& outer) {
  // A path that cannot be canonicalised counts as lying outside, so driveLetter() moves on to its
  // next choice.
  std::error_code ec;
  const fs::path a = fs::weakly_canonical(inner, ec);
  if (ec) return false;
  const fs::path b = fs::weakly_canonical(outer, ec);
  if (ec) return false;
  auto ai = a.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
    if (bi->empty()) continue;  // a trailing separator
    // Whole components are compared, so /disks/ab does not lie in /disks/a.
    if (ai == a.end() || *ai != *bi) return false;
  }
  return true;
}

std::optional<fs::path> envPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return fs::path(value);
}

}  // namespace

DriveMap MappedDisk::fromEnvironment() {
  std::error_code ec;
  DriveMap map;
  map.currentDirectory = fs::current_path(ec);
  map.driveA = envPath("KOV_DRIVE_A");
  map.driveB = envPath("KOV_DRIVE_B");
  return map;
}

char MappedDisk::driveLetter() {
  // A is tried first and wins when both folders contain the current directory.
  if (map_.driveA && liesIn(map_.currentDirectory, *map_.driveA)) return 'A';
  if (map_.driveB && liesIn(map_.currentDirectory, *map_.driveB)) return 'B';
  return 'C';
}

fs::path MappedDisk::resolve(std::string_view dosName) {
  if (dosName.size() >= 3 && dosName[1] == ':' && dosName[2] == '\\') {
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(dosName[0])));
    const std::string rest(dosName.substr(3));
    const std::optional<fs::path>& folder = drive == 'A'   ? map_.driveA
                                            : drive == 'B' ? map_.driveB
                                                           : std::nullopt;
    if (drive != 'A' && drive != 'B') return map_.currentDirectory / rest;
    // No folder for the drive, or one that is not there: no disk in it.
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec))
      throw SuiteError(Failure::DiskNotReady, std::string(1, drive) + ":");
    return *folder / rest;
  }
  return map_.currentDirectory / std::string(dosName);
}

bool MappedDisk::programOnDriveA(std::string_view name) {
  if (!map_.driveA) throw SuiteError(Failure::DiskNotReady, "A:");
  std::error_code ec;
  if (!fs::is_directory(*map_.driveA, ec) || ::access(map_.driveA->c_str(), R_OK | X_OK) != 0) {
    throw SuiteError(Failure::DiskNotReady, "A:");
  }
  const fs::path program = *map_.driveA / std::string(name);
  // False means the disk is in but holds no such file; a missing disk has thrown above.
  return fs::is_regular_file(program, ec);
}

}  // namespace kov
