#include "tests/fuzz/log_fixture.h"

#include "core/member.h"
#include "core/settings.h"

namespace kov::fuzz {

namespace {

// A record whose bytes outside the names differ from record to record, so
// that a byte written into the wrong place shows.
MemberRecord member(char type, const std::string& last, const std::string& first, char fill) {
  std::string bytes(MemberRecord::kSize, ' ');
  // With fill 'a', byte 42 is 'd' (42 % 13 = 3) and byte 52 is 'a' again.
  for (std::size_t k = 42; k < MemberRecord::kLogAreaOffset; ++k) bytes[k] = static_cast<char>(fill + k % 13);
  MemberRecord record = MemberRecord::fromBytes(bytes);
  record.setTypeLetter(type);
  record.setLastName(last);
  record.setFirstName(first);
  // Fill 'b' is 98: even, so 'm', and 98 % 12 = 2 as the second height value.
  record.setSexLetter(fill % 2 == 0 ? 'm' : 'f');
  record.setHeight(5, static_cast<std::int16_t>(fill % 12));
  return record;
}

// Four complete entries and a partly typed fifth.
std::string sampleLog() {
  // Each row is one 29-byte entry. Five rows make 145 of the area's 261 bytes, and the resize
  // leaves the last four entries blank.
  std::string area =
      "01152020042170 72120 80200150"
      "02202020 43168 70118 79199149"
      "0301202104417275131 90240170"
      "1231202145 1807 7140 95260  5"
      " 1  2021                     ";
  area.resize(MemberRecord::kLogAreaSize, ' ');
  return area;
}

}  // namespace

LogFolder::LogFolder(headless::HeadlessMachine& machine, const RunSettings& settings, const std::string& mode,
                     std::span<const std::uint8_t>& input)
    : hm(machine) {
  if (settings.fromDriveA) {
    hm.runFromDriveA(settings.programDiskIn);
    dataPrefix = "B/";
  }
  MemberRecord first = member('r', "Able", "Ann", 'a');
  MemberRecord chosen = member('w', "Baker", "Bea", 'b');
  MemberRecord third = member('c', "Carter", "Cy", 'c');
  first.setLogArea(sampleLog());
  third.setLogArea(std::string(MemberRecord::kLogAreaSize, '7'));
  // The input is the caller's own span, so bytes taken as a log are not played again as keys.
  chosen.setLogArea(settings.ownData ? take(input, MemberRecord::kLogAreaSize) : sampleLog());
  // The chosen member must stand second, to match kMemberRecord in the hand-off.
  db2 = first.bytes() + chosen.bytes() + third.bytes();

  handoff.text1 = "2";
  handoff.modeLetter = mode;
  handoff.text3 = "";
  handoff.recordNumber = kMemberRecord;
  handoff.personName = "Baker Bea";
  // The last complete entry of the sample log.
  handoff.entryNumber = 4;
  // Not the write form, so that a rewrite shows.
  ovl = "2," + mode + ",,2,Baker Bea,4\n";

  DisplaySettings display;
  display.fields[3] = settings.scheme;
  display.fields[4] = settings.sound;
  cnf = formatDisplaySettings(display);

  hm.writeFile(dataPrefix + "kov.db2", db2);
  hm.writeFile(dataPrefix + "kov.ovl", ovl);
  hm.writeFile(dataPrefix + "kov.cnf", cnf);
  hm.printer.failing = settings.printerFailing;
}

std::string LogFolder::read(const std::string& name) const {
  return hm.readFile(dataPrefix + name);
}

LogFolder estimateFolder(headless::HeadlessMachine& hm, RunSettings settings,
                         std::span<const std::uint8_t>& input) {
  // The log area plays no part here: the bit asks for a guest instead.
  const bool guest = settings.ownData;
  settings.ownData = false;
  LogFolder folder(hm, settings, "e", input);
  if (guest) {
    folder.handoff.recordNumber = 0;
    folder.handoff.personName = take(input, 1 + (input.empty() ? 0 : input[0] % 40));
    folder.ovl = formatHandoff(folder.handoff);
    hm.writeFile(folder.dataPrefix + "kov.ovl", folder.ovl);
  }
  return folder;
}

LogFolder analysisFolder(headless::HeadlessMachine& hm, const RunSettings& settings,
                         std::span<const std::uint8_t>& input) {
  const std::string entryByte = take(input, 1);
  const auto first = static_cast<std::uint8_t>(entryByte.empty() ? 0 : entryByte[0]);
  const int entry = first < 0xF0 ? 1 + first % 9 : static_cast<std::int8_t>(first) + 8;
  LogFolder folder(hm, settings, "p", input);
  const std::string body = take(input, 5);
  for (std::size_t k = 0; k < body.size(); ++k)
    folder.db2[(kMemberRecord - 1) * MemberRecord::kSize + 37 + k] = body[k];
  folder.handoff.entryNumber = static_cast<std::int16_t>(entry);
  folder.ovl = formatHandoff(folder.handoff);
  hm.writeFile(folder.dataPrefix + "kov.db2", folder.db2);
  hm.writeFile(folder.dataPrefix + "kov.ovl", folder.ovl);
  return folder;
}

bool LogFolder::holdsOnlyTheSuitesFiles() const {
  // The history is written by a log save.
  std::set<std::string> expected = {dataPrefix + "kov.db2", dataPrefix + "kov.ovl", dataPrefix + "kov.cnf",
                                    dataPrefix + "kov-history.sqlite"};
  // A run from drive A has this file outside the data folder, and the search covers both.
  if (!dataPrefix.empty()) expected.insert("A/vorn");
  return strayFiles(hm.dir(), expected).empty();
}

}  // namespace kov::fuzz
