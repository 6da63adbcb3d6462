#include "tests/fuzz/menu_fixture.h"

#include "core/member.h"
#include "core/settings.h"

namespace kov::fuzz {
namespace {

MemberRecord member(char type, const std::string& last, const std::string& first, char fill,
                    const std::string& log) {
  std::string bytes(MemberRecord::kSize, fill);
  MemberRecord record = MemberRecord::fromBytes(bytes);
  record.setTypeLetter(type);
  record.setLastName(last);
  record.setFirstName(first);
  record.setSexLetter('f');
  record.setHeight(5, 4);
  record.setLogArea(log);
  return record;
}

}  // namespace

MenuFolder menuFolder(headless::HeadlessMachine& hm, std::uint8_t layout) {
  MenuFolder folder;
  if ((layout & 4) != 0) return folder;
  // Able's readings fall in three categories, the last after a gap.
  folder.db2 = member('r', "Able", "Ann", 'a',
                      "01152020042170 72120 80200150"
                      "01162020042171 74135 85200150"
                      "06152021042172 76185 95200150")
                   .bytes() +
               member('w', "Baker", "Bea", 'b', "0220202043").bytes() +
               member('c', "Carter", "Cy", 'c', "").bytes();
  DisplaySettings display;
  display.fields[3] = std::string(1, static_cast<char>('1' + (layout & 3)));
  display.fields[4] = "0";
  folder.cnf = (layout & 8) != 0 ? "1,2\r\n" : formatDisplaySettings(display);
  folder.ovl = (layout & 16) != 0 ? "\"1\",\"l\",\"v\",1,\"Able, Ann\",0\r\n"
                                  : "\"2\",\"p\",\"\",2,\"Baker, Bea\",3\r\n";
  if ((layout & 32) != 0) folder.ovl = "garbage";
  hm.writeFile("kov.db2", folder.db2);
  hm.writeFile("kov.cnf", folder.cnf);
  hm.writeFile("kov.ovl", folder.ovl);
  return folder;
}

}  // namespace kov::fuzz
