#include "menu/demo_folder.h"

#include <array>
#include <system_error>

#include "core/files.h"
#include "core/handoff.h"
#include "core/settings.h"
#include "platform/errors.h"

namespace kov {
namespace {

// A number too long for its field keeps its leading digits, so the length never changes: 1234 in
// width 3 gives "123", and 45 gives " 45".
std::string rightAligned(int value, std::size_t width, char pad = ' ') {
  const std::string digits = std::to_string(value);
  return digits.size() >= width ? digits.substr(0, width) : std::string(width - digits.size(), pad) + digits;
}

MemberRecord member(char type, const char* last, const char* first, char sex, int feet, int inches) {
  MemberRecord record;
  record.setTypeLetter(type);
  record.setLastName(last);
  record.setFirstName(first);
  record.setSexLetter(sex);
  record.setHeight(static_cast<std::int16_t>(feet), static_cast<std::int16_t>(inches));
  return record;
}

template <std::size_t N>
void setLog(MemberRecord& record, const std::array<LogValues, N>& entries) {
  std::string area;
  for (const auto& values : entries) area += logEntryBytes(values);
  record.setLogArea(area);  // the entries not given stay blank
}

}  // namespace

// The widths add up to 2 + 2 + 4 + 7 * 3 = 29. The runner's first entry becomes "01152024 45192
// 78138 88228170"; nothing separates the fields, so changing one width moves those behind it.
std::string logEntryBytes(const LogValues& v) {
  return rightAligned(v.month, 2, '0') + rightAligned(v.day, 2, '0') + rightAligned(v.year, 4) +
         rightAligned(v.age, 3) + rightAligned(v.weight, 3) + rightAligned(v.pulse, 3) +
         rightAligned(v.systolic, 3) + rightAligned(v.diastolic, 3) + rightAligned(v.cholesterol, 3) +
         rightAligned(v.triglyceride, 3);
}

MemberRecord demoRunner() {
  MemberRecord record = member('r', "Sample", "Alex", 'm', 5, 10);
  setLog(record, std::array<LogValues, 4>{{
                     {1, 15, 2024, 45, 192, 78, 138, 88, 228, 170},
                     {4, 15, 2024, 45, 186, 74, 132, 85, 214, 155},
                     {7, 15, 2024, 46, 181, 70, 126, 82, 201, 140},
                     {10, 15, 2024, 46, 177, 66, 122, 80, 192, 128},
                 }});
  return record;
}

MemberRecord demoWalker() {
  MemberRecord record = member('w', "Example", "Maria", 'f', 5, 4);
  setLog(record, std::array<LogValues, 2>{{
                     {3, 1, 2024, 62, 151, 76, 142, 90, 241, 190},
                     {9, 1, 2024, 62, 146, 72, 135, 86, 225, 172},
                 }});
  return record;
}

DemoResult makeDemoFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw SuiteError(Failure::DeviceFault, folder.string() + ": " + ec.message());
  // A link to a drive that is not mounted counts as there: it is not replaced.
  if (std::filesystem::exists(std::filesystem::symlink_status(folder / "kov.db2", ec)))
    return DemoResult::AlreadyThere;

  DisplaySettings settings;
  settings.fields[3] = "1";
  settings.fields[4] = "1";
  replaceFileAtomically(folder / "kov.cnf", formatDisplaySettings(settings), "kov.cnf");

  HandoffState handoff;
  handoff.text1 = "1";
  handoff.modeLetter = "l";
  handoff.recordNumber = 1;
  handoff.personName = "Sample, Alex";
  replaceFileAtomically(folder / "kov.ovl", formatHandoff(handoff), "kov.ovl");

  // kov.db2 last: its presence marks the folder as made.
  replaceFileAtomically(folder / "kov.db2", demoRunner().bytes() + demoWalker().bytes(), "kov.db2");
  return DemoResult::Made;
}

}  // namespace kov
