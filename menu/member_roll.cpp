#include "menu/member_roll.h"

#include <array>

#include "core/files.h"
#include "platform/errors.h"

namespace kov {

std::vector<MemberRecord> readMemberRoll(const std::filesystem::path& path, const std::string& name) {
  std::vector<MemberRecord> roll = MemberFile(path, name).readAllRecords();
  if (roll.size() > static_cast<std::size_t>(kMostMembers)) {
    throw SuiteError(Failure::BadFileFormat,
                     name + " holds more than " + std::to_string(kMostMembers) + " records");
  }
  return roll;
}

std::string memberTypeName(char typeLetter) {
  switch (typeLetter) {
    case 'r':
      return "Runner";
    case 'w':
      return "Walker";
    case 'c':
      return "Cycler";
    default:
      return std::string(1, typeLetter);
  }
}

std::string heightText(const MemberRecord& record) {
  const int feet = record.heightFeet();
  const int inches = record.heightInches();
  if (feet < 1 || feet > 9 || inches < 0 || inches > 99) return "?";
  std::string text = std::to_string(feet) + "'";
  // The space keeps the text at five characters: 5 feet 7 gives 5' 7" and 5 feet 10 gives 5'10".
  if (inches < 10) text += " ";
  return text + std::to_string(inches) + "\"";
}

bool hasCompleteLogEntry(const MemberRecord& record) {
  // The ten fields of a 29-byte log entry: offset and width.
  constexpr std::array<std::pair<int, int>, 10> kFields{
      {{0, 2}, {2, 2}, {4, 4}, {8, 3}, {11, 3}, {14, 3}, {17, 3}, {20, 3}, {23, 3}, {26, 3}}};
  const std::string area = record.logArea();
  for (std::size_t entry = 0; entry < 9; ++entry) {
    bool complete = true;
    for (const auto& [offset, width] : kFields) {
      const std::string field =
          area.substr(entry * 29 + static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
      // One character other than a space makes a field count as filled; what it says is not
      // checked. A single blank field rules out its entry, which for the second one is bytes 29 to
      // 57.
      if (field.find_first_not_of(' ') == std::string::npos) complete = false;
    }
    if (complete) return true;
  }
  return false;
}

}  // namespace kov
