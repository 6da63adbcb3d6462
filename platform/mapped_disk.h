#pragma once
// Drives A and B of the PC are folders of this machine (KOV_DRIVE_A and
// KOV_DRIVE_B); everything else is drive C.
#include <filesystem>
#include <optional>

#include "platform/devices.h"

namespace kov {

struct DriveMap {
  std::filesystem::path currentDirectory;
  std::optional<std::filesystem::path> driveA;
  std::optional<std::filesystem::path> driveB;
};

class MappedDisk : public Disk {
 public:
  explicit MappedDisk(DriveMap map) : map_(std::move(map)) {}
  // The map of the environment: the process's current directory and the
  // KOV_DRIVE_A / KOV_DRIVE_B folders.
  static DriveMap fromEnvironment();

  char driveLetter() override;
  std::filesystem::path resolve(std::string_view dosName) override;
  bool programOnDriveA(std::string_view name) override;

  DriveMap& map() { return map_; }

 private:
  DriveMap map_;
};

}  // namespace kov
