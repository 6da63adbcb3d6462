// The log screen as both modes first show it.
#include "vitallog/log_screen.h"

#include <gtest/gtest.h>

#include "tests/vitallog/log_test_support.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

// Compares whole rows of the freshly drawn log screen, and single attributes where the colour
// changes within a row. Creating the LogSession already draws the screen, so no test here calls
// edit() or queues keys. The session's arguments choose the entries, the colour scheme and the
// member, and these decide the fields, the attributes and the title in turn.
const char* const kRuleLine =
    "   ╟───────────┼────┼───────┼──────┼────────┼─────────┼───────────┼────────────╢";

TEST(LogScreen, HeaderFormTitleAndKeyHelp) {
  HeadlessMachine hm;
  test::LogSession session(hm, {}, "1", {'r', "Smith", "Anna"});
  EXPECT_EQ(hm.row(1), "  F1-Help                                                           F2-Options  ");
  EXPECT_EQ(hm.row(2), "   ╔═══════════════════════════════════════════════════════════════════════════╗");
  EXPECT_EQ(hm.row(3), "   ║" + std::string(18, ' ') + "Vital Signs Log  -  Runner: Smith, Anna" +
                           std::string(18, ' ') + "║");
  EXPECT_EQ(hm.row(4), "   ╠═══════════╤════╤═══════╤══════╤════════╤═════════╤═══════════╤════════════╣");
  EXPECT_EQ(hm.row(5), "   ║    Date   │Age │Weight │Pulse │Systolic│Diastolic│Cholesterol│Triglyceride║");
  EXPECT_EQ(hm.row(6), "   ╠═══════════╪════╪═══════╪══════╪════════╪═════════╪═══════════╪════════════╣");
  // Nine entries on the odd rows 7 to 23. The dashes of the date belong to the form, so they show
  // in an empty entry too.
  for (int row = 7; row <= 23; row += 2) {
    EXPECT_EQ(hm.row(row), "   ║   -  -    │    │       │      │        │         │           │            ║")
        << row;
  }
  // The eight rules lie between the entries; below entry 9 the bottom frame follows directly.
  for (int row = 8; row <= 22; row += 2) EXPECT_EQ(hm.row(row), kRuleLine) << row;
  EXPECT_EQ(hm.row(24), "   ╚═══════════╧════╧═══════╧══════╧════════╧═════════╧═══════════╧════════════╝");
  EXPECT_EQ(hm.row(25), "  Esc-Prev Menu            Enter, Left, Right, Up, Down, Tab    (Ctrl+S = Save) ");

  // Scheme A: black on grey lines, grey on blue form, white title.
  EXPECT_EQ(hm.screen.attrAt(1, 1), makeAttribute(0, 7));
  EXPECT_EQ(hm.screen.attrAt(25, 80), makeAttribute(0, 7));
  EXPECT_EQ(hm.screen.attrAt(2, 4), makeAttribute(7, 1));
  EXPECT_EQ(hm.screen.attrAt(3, 42), makeAttribute(7, 1));
  // The title starts at column 23, after the frame in column 4 and 18 blanks.
  EXPECT_EQ(hm.screen.attrAt(3, 23), makeAttribute(15, 1));
  EXPECT_EQ(hm.screen.attrAt(3, 67), makeAttribute(15, 1));  // the name's padding too
  // Beyond the padded name the row is back in the colour of the form.
  EXPECT_EQ(hm.screen.attrAt(3, 76), makeAttribute(7, 1));
}

TEST(LogScreen, EntriesInTheirFieldsWithTheDashesOfTheDate) {
  HeadlessMachine hm;
  std::vector<LogEntry> entries = test::sampleEntries(2);
  // Values shorter than their field are filled up with blanks and the fields left out stay blank,
  // so the dashes keep their columns whatever was typed.
  entries.push_back(test::logEntry({"1 ", "", "7 7", "", "  5"}));
  test::LogSession session(hm, entries);
  EXPECT_EQ(hm.row(7), "   ║ 01-11-2021│041 │  171  │  71  │  121   │    81   │    201    │    151     ║");
  EXPECT_EQ(hm.row(9), "   ║ 02-12-2022│042 │  172  │  72  │  122   │    82   │    202    │    152     ║");
  EXPECT_EQ(hm.row(11), "   ║ 1 -  -7 7 │    │    5  │      │        │         │           │            ║");
  EXPECT_EQ(hm.row(13), "   ║   -  -    │    │       │      │        │         │           │            ║");
  EXPECT_EQ(hm.screen.attrAt(7, 6), makeAttribute(15, 1));  // fields: slot 9 on slot 19
  EXPECT_EQ(hm.screen.attrAt(7, 8), makeAttribute(7, 1));   // dashes: slot 6 on slot 19
  // The last cell of entry 9's triglyceride is blank here but still has the field colour.
  EXPECT_EQ(hm.screen.attrAt(23, 74), makeAttribute(15, 1));
  // The table holds the year padded to its four bytes, just as the screen shows it.
  EXPECT_EQ(session.state.table.entry(3).field(log_field::kYear), "7 7 ");
}

TEST(LogScreen, TitleLabelByMemberType) {
  // The title is compared over 47 columns. A type other than r, w or c gets no label, so the name
  // moves left by the 8 characters of "Runner: " and more blanks follow it.
  const struct {
    char type;
    const char* title;
  } cases[] = {
      {'r', "Vital Signs Log  -  Runner: Li, Wei            "},
      {'w', "Vital Signs Log  -  Walker: Li, Wei            "},
      {'c', "Vital Signs Log  -  Cycler: Li, Wei            "},
      {'x', "Vital Signs Log  -  Li, Wei                    "},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::LogSession session(hm, {}, "1", {c.type, "Li", "Wei"});
    EXPECT_EQ(hm.text(3, 23, 47), c.title) << c.type;
  }
}

TEST(LogScreen, FixedMonochromeLinesAreGreyOnBlack) {
  HeadlessMachine hm;
  test::LogSession session(hm, {}, "3");
  // In scheme 3 rows 1 and 25 are the reverse of the form: grey on black, while the form is black
  // on grey.
  EXPECT_EQ(hm.screen.attrAt(1, 1), makeAttribute(7, 0));
  EXPECT_EQ(hm.screen.attrAt(25, 1), makeAttribute(7, 0));
  EXPECT_EQ(hm.screen.attrAt(2, 4), makeAttribute(0, 7));  // the monochrome slots 6 on 19

  // Another monochrome letter takes its slots: black on grey.
  HeadlessMachine other;
  test::LogSession blank(other, {}, "4");
  // The fixed colours must not spread to scheme 4, where row 1 comes from the palette.
  EXPECT_EQ(other.screen.attrAt(1, 1), makeAttribute(0, 7));
}

}  // namespace
}  // namespace kov
