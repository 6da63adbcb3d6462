// Keys the member form refuses as they are typed, each with its message.
#include <gtest/gtest.h>

#include "tests/menu/menu_run.h"

namespace kov {
namespace {

using headless::HeadlessMachine;

TEST(RefusedInput, EachFieldRefusesWhatItCannotHold) {
  // These two fill their boxes exactly, so the next letter is the first one too many.
  const std::string twentyLetters(20, 'a');
  const std::string fifteenLetters(15, 'b');
  // The keys in before start from the type box of the first-run form. Tab goes down through last
  // name, first name, sex, feet and inches, and Up from the type box wraps round to the bottom:
  // one Up reaches the inches, two the feet and three the sex.
  const struct {
    const char* what;
    std::vector<std::string> before;  // keys that reach the box and fill it
    std::string refused;
    const char* message;
    int row, col, width;
    std::string box;  // the box after the refused key
  } cases[] = {
      {"type other than r, w, c", {}, "x", "Member type: r Runner, w Walker or c Cycler", 8, 30, 1, " "},
      {"type as a digit", {}, "1", "Member type: r Runner, w Walker or c Cycler", 8, 30, 1, " "},
      {"a digit in the last name",
       {keys::Tab, "Sm"},
       "7",
       "Last name: letters, blanks and - ' . only",
       10,
       30,
       20,
       "Sm"},
      {"a box character in the last name",
       {keys::Tab},
       "\xcd",
       "Last name: letters, blanks and - ' . only",
       10,
       30,
       20,
       ""},
      {"a sign in the first name",
       {keys::Tab, keys::Tab, "Jo"},
       "&",
       "First name: letters, blanks and - ' . only",
       12,
       30,
       15,
       "Jo"},
      {"a 21st letter of the last name",
       {keys::Tab, twentyLetters},
       "z",
       "Last name: at most 20 characters",
       10,
       30,
       20,
       twentyLetters},
      {"a 16th letter of the first name",
       {keys::Tab, keys::Tab, fifteenLetters},
       "z",
       "First name: at most 15 characters",
       12,
       30,
       15,
       fifteenLetters},
      {"sex other than m, f", {keys::Up, keys::Up, keys::Up}, "x", "Sex: m male or f female", 14, 30, 1, " "},
      {"2 feet", {keys::Up, keys::Up}, "2", "Height: 3 to 8 feet", 16, 30, 1, " "},
      {"9 feet", {keys::Up, keys::Up}, "9", "Height: 3 to 8 feet", 16, 30, 1, " "},
      {"a letter for the feet", {keys::Up, keys::Up}, "f", "Height: 3 to 8 feet", 16, 30, 1, " "},
      {"12 inches", {keys::Up, "1"}, "2", "Height: 0 to 11 inches", 16, 39, 2, "1"},
      {"a third digit of the inches", {keys::Up, "10"}, "1", "Height: 0 to 11 inches", 16, 39, 2, "10"},
      {"a letter for the inches", {keys::Up}, "i", "Height: 0 to 11 inches", 16, 39, 2, ""},
  };
  // A number is checked while it is typed: in the inches box "1" is taken, but a "2" after it
  // would make 12, above 11, so the box keeps "1". The feet box holds one digit, so 2 and 9 are
  // refused at once.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine hm;
    test::pressKeys(hm, c.before);
    hm.keyboard.press(c.refused);
    test::runMenuOn(hm);
    EXPECT_NE(test::noticeRow(hm).find(c.message), std::string::npos) << test::noticeRow(hm);
    // One beep in all means that the keys leading up to the refused one were accepted.
    EXPECT_EQ(hm.speaker.beeps.size(), 1u);
    // The box is compared at its full width, with the expected text padded by blanks: "Sm" is
    // followed by 18 of them.
    EXPECT_EQ(hm.text(c.row, c.col, c.width), fitted(c.box, static_cast<std::size_t>(c.width)));
  }
}

TEST(RefusedInput, TheNextAcceptedKeyTakesTheMessageAway) {
  HeadlessMachine hm;
  test::pressKeys(hm, {"x", "W"});
  test::runMenuOn(hm);
  EXPECT_EQ(test::noticeRow(hm), std::string(80, ' '));
  EXPECT_EQ(hm.text(8, 30, 1), "w");  // capitals are taken in lower case
}

TEST(RefusedInput, WhatNamesMayHold) {
  HeadlessMachine hm;
  // Accented letters of the code page (ü é Ñ), blank, hyphen, apostrophe, full stop.
  test::pressKeys(hm, {keys::Tab, "M\x81ll\x82r-N\xa5o 'J.'"});
  test::runMenuOn(hm);
  EXPECT_TRUE(hm.speaker.beeps.empty());
  // The name is 15 characters long, so the 16th cell is still blank. Capitals stay capitals here,
  // unlike in the type box.
  EXPECT_EQ(hm.text(10, 30, 16), "Müllér-NÑo 'J.' ");
}

}  // namespace
}  // namespace kov
