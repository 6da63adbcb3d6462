// The settings screen: what lands in kov.cnf, and the menu's own colours.
#include "core/settings.h"

#include <gtest/gtest.h>

#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

// One member is enough to make the menu start on its main menu, where s opens the settings;
// without members the form would take the key.
void oneMemberWithSettings(HeadlessMachine& hm, const std::string& settingsFile) {
  test::writeMembers(hm, {test::makeRecord({})});
  hm.writeFile("kov.cnf", settingsFile);
}

// The fourth field is the scheme and the fifth the sound. The scheme goes round 1, 2, 3 and back
// to 1 with Enter, Right or the blank, and Left from 1 gives 3. On the sound line Enter and Right
// both switch between 1 and 0.
TEST(Settings, ChangesLandInKovCnfWithTheOtherFieldsAsRead) {
  const struct {
    const char* what;
    std::vector<std::string> keys;
    const char* scheme;
    const char* sound;
  } cases[] = {
      {"scheme B", {keys::Enter}, "2", "1"},
      {"monochrome", {keys::Right, keys::Right}, "3", "1"},
      {"back round to A", {keys::Enter, keys::Enter, " "}, "1", "1"},
      {"backwards from A", {keys::Left}, "3", "1"},
      {"sound off", {keys::Down, keys::Enter}, "1", "0"},
      {"sound off and on again", {keys::Down, keys::Enter, keys::Right}, "1", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine hm;
    // The letters in the first three fields are not values the menu would write by itself, so they
    // show that these fields are carried over from the file.
    oneMemberWithSettings(hm, "\"x\",\"y\",\"z\",\"1\",\"1\"\r\n");
    hm.keyboard.press("s");
    test::pressKeys(hm, c.keys);
    test::runMenuOn(hm);
    DisplaySettings expected;
    expected.fields = {"x", "y", "z", c.scheme, c.sound};
    // No key for saving is pressed: a change is in the file as soon as it is made.
    EXPECT_EQ(hm.readFile("kov.cnf"), formatDisplaySettings(expected));
  }
}

TEST(Settings, TheMenuTakesANewSchemeAtOnce) {
  HeadlessMachine hm;
  oneMemberWithSettings(hm, "\"1\",\"2\",\"3\",\"1\",\"1\"\r\n");
  hm.keyboard.press("s");
  test::runMenuOn(hm);
  // Row 11 is a part of the screen without the bar, so it shows the plain colours of the scheme.
  EXPECT_EQ(hm.screen.attrAt(11, 22), makeAttribute(7, 1));  // grey on blue in scheme A
  EXPECT_NE(hm.row(12).find("Colour scheme    Colours A"), std::string::npos);

  HeadlessMachine b;
  oneMemberWithSettings(b, "\"1\",\"2\",\"3\",\"1\",\"1\"\r\n");
  test::pressKeys(b, {"s", keys::Enter});
  test::runMenuOn(b);
  EXPECT_EQ(b.screen.attrAt(11, 22), makeAttribute(7, 4));  // grey on red in scheme B
  EXPECT_NE(b.row(12).find("Colours B"), std::string::npos);
  EXPECT_NE(test::noticeRow(b).find("Saved: Colours B, sound On"), std::string::npos);

  // Monochrome: the suite's grey on black, and the bar still stands out.
  HeadlessMachine mono;
  oneMemberWithSettings(mono, "\"1\",\"2\",\"3\",\"1\",\"1\"\r\n");
  test::pressKeys(mono, {"s", keys::Left});
  test::runMenuOn(mono);
  EXPECT_EQ(mono.screen.attrAt(11, 22), makeAttribute(7, 0));
  // The bar is on the scheme line, row 12, in reversed colours; the sound line, row 14, must look
  // different from it.
  EXPECT_EQ(mono.screen.attrAt(12, 22), makeAttribute(0, 7));
  EXPECT_NE(mono.screen.attrAt(14, 22), mono.screen.attrAt(12, 22));
}

TEST(Settings, TheSoundIsHeardWhenItIsTurnedOn) {
  HeadlessMachine hm;
  oneMemberWithSettings(hm, "\"1\",\"2\",\"3\",\"1\",\"0\"\r\n");
  test::pressKeys(hm, {"s", keys::Down, keys::Enter});
  test::runMenuOn(hm);
  // The sound is off in the file, so the one tone comes from turning it on. The count is asserted
  // first because the next line reads the first tone.
  ASSERT_EQ(hm.speaker.tones.size(), 1u);
  EXPECT_EQ(hm.speaker.tones[0].hz, 1200);
  EXPECT_NE(hm.row(14).find("Sound            On"), std::string::npos);
}

// A scheme of "4" is none of the three values the screen steps through, and it is shown as
// Monochrome.
TEST(Settings, AnotherMonochromeCharacterStaysReadableAndCountsAsMonochrome) {
  HeadlessMachine hm;
  oneMemberWithSettings(hm, "\"1\",\"2\",\"3\",\"4\",\"1\"\r\n");
  hm.keyboard.press("s");
  test::runMenuOn(hm);
  EXPECT_NE(hm.row(12).find("Monochrome"), std::string::npos);
  EXPECT_NE(hm.screen.attrAt(12, 22), hm.screen.attrAt(14, 22));  // the bar on the scheme line
}

}  // namespace
}  // namespace kov
