// The estimate screen and its Basic Information form: drawing, the
// acceptance check with its messages, the selector, and Esc anywhere.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/keys.h"
#include "tests/estimate/estimate_driver.h"

namespace kov::estimate {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

constexpr const char* kAre = " Are not acceptable - Please change ";
constexpr const char* kIs = " Is not acceptable - Please change  ";
const std::string kBottomEdge =
    "╚══════════════════════════════════════════════════════════════════════════════╝";

TEST(EstimateScreen, DrawsTheIntroductionTheFormAndItsKeys) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm, "1", "0", {'r', "Smith", "Anna"});
  EXPECT_EQ(test::runEstimate(hm).end, RunResult::End::KeysExhausted);
  EXPECT_EQ(hm.text(2, 11, 30), "Estimated Fitness Analysis  - ");
  EXPECT_EQ(hm.text(2, 42, 33), "Runner: Smith, Anna              ");
  EXPECT_EQ(hm.screen.attrAt(2, 11), 0x4F);  // slot 9 on slot 23
  EXPECT_EQ(hm.text(4, 1, 80),
            "║  To obtain your fitness analysis first complete the Basic Information. You   ║");
  EXPECT_EQ(hm.text(9, 1, 80),
            "╔═════════════════════════════ Basic Information ══════════════════════════════╗");
  std::string inputRow = "║         <<<<<       <<<  <<<<        <<<<<           ╞═══╬════════╣          ║";
  for (char& ch : inputRow) ch = ch == '<' ? ' ' : ch;  // the input areas are blanked, never shown
  EXPECT_EQ(hm.text(12, 1, 80), inputRow);
  EXPECT_EQ(hm.text(11, 56, 14), "│ √ ║ Male   ║");
  EXPECT_EQ(hm.text(14, 56, 14), "╘═══╩═[↑↓]═══╝");
  EXPECT_EQ(hm.screen.attrAt(12, 11), 0x0F);  // the input areas: slot 9 on slot 22
  EXPECT_EQ(hm.screen.attrAt(12, 16), 0x30);  // the panel between them: slot 1 on slot 20
  EXPECT_EQ(hm.text(16, 1, 80),
            "╔═════════════════════════════════ Questions ══════════════════════════════════╗");
  EXPECT_EQ(hm.text(25, 1, 79),
            "  Esc-Prev Menu                   Left, Right, Tab                   ◄─┘ Enter ");
  EXPECT_EQ(hm.screen.attrAt(25, 1), 0x70);  // slot 1 on slot 21
  // The cursor waits in the Age field.
  EXPECT_TRUE(hm.screen.cursorShown());
  EXPECT_EQ(hm.screen.row(), 12);
  EXPECT_EQ(hm.screen.col(), 12);
}

TEST(EstimateScreen, WithoutARecordShowsTheHandoffName) {
  HeadlessMachine hm;
  test::writeGuestFiles(hm, "Guest Person");
  ASSERT_FALSE(std::filesystem::exists(hm.file("kov.db2")));
  EXPECT_EQ(test::runEstimate(hm).end, RunResult::End::KeysExhausted);
  EXPECT_EQ(hm.text(2, 42, 27), "Guest Person               ");
}

// Types the values (Tab after a value that leaves its field open) and
// presses Enter in the selector; the run stops where the keys end.
void typeValues(HeadlessMachine& hm, int age, int feet, int inches, int weight) {
  test::writeEstimateFiles(hm);
  test::typeForm(hm, age, feet, inches, weight);
  test::runEstimate(hm);
}

TEST(BasicInformation, EnterInABlankAgeFieldNamesEverything) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm);
  hm.keyboard.press(keys::Enter);
  test::runEstimate(hm);
  EXPECT_EQ(hm.text(15, 20, 36), "         Age, Height, Weight        ");
  EXPECT_EQ(hm.text(16, 20, 36), kAre);
  EXPECT_EQ(hm.screen.attrAt(15, 20), 0x47);  // slot 6 on slot 23
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  EXPECT_EQ(hm.screen.row(), 12);  // editing again from Age
  EXPECT_EQ(hm.screen.col(), 12);
}

TEST(BasicInformation, MonochromeShowsTheAreasAndTheMessagePlain) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm, "3");
  hm.keyboard.press(keys::Enter);
  test::runEstimate(hm);
  EXPECT_EQ(hm.screen.attrAt(12, 40), 0x07);  // input area
  EXPECT_EQ(hm.screen.attrAt(15, 20), 0x07);  // the names of what is wrong
  EXPECT_EQ(hm.screen.attrAt(16, 20), 0x07);
  EXPECT_EQ(hm.screen.attrAt(15, 19), 0x70);  // the panel keeps its slots: 0 on 7 in the monochrome column
}

TEST(BasicInformation, AcceptanceCheck) {
  const struct {
    int age, feet, inches, weight;
    const char* names;  // nullptr: accepted
    const char* verb;
  } cases[] = {
      {3, 3, 0, 30, nullptr, nullptr},      {125, 8, 12, 500, nullptr, nullptr},
      {2, 5, 10, 180, "Age", kIs},          {126, 5, 10, 180, "Age", kIs},
      {35, 2, 10, 180, "Height", kIs},      {35, 9, 10, 180, "Height", kIs},
      {35, 5, 13, 180, "Height", kIs},      {35, 2, 13, 180, "Height", kAre},  // two tests failed, one name
      {35, 5, 10, 29, "Weight", kIs},       {35, 5, 10, 501, "Weight", kIs},
      {2, 5, 10, 501, "Age, Weight", kAre}, {2, 9, 13, 29, "Age, Height, Weight", kAre},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    typeValues(hm, c.age, c.feet, c.inches, c.weight);
    const std::string what = std::to_string(c.age) + " " + std::to_string(c.feet) + "'" +
                             std::to_string(c.inches) + " " + std::to_string(c.weight);
    if (c.names == nullptr) {
      EXPECT_EQ(hm.text(17, 4, 17), "Question 1 of 16;") << what;
      EXPECT_EQ(hm.text(15, 1, 80), kBottomEdge) << what;
      EXPECT_TRUE(hm.speaker.beeps.empty()) << what;
    } else {
      std::string names(36, ' ');
      names.replace(9, std::string(c.names).size(), c.names);
      EXPECT_EQ(hm.text(15, 20, 36), names) << what;
      EXPECT_EQ(hm.text(16, 20, 36), c.verb) << what;
      EXPECT_EQ(hm.speaker.beeps.size(), 1u) << what;
    }
  }
}

TEST(BasicInformation, AnAcceptedFormClearsAnEarlierMessage) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm);
  hm.keyboard.press(keys::Enter);  // all blank: refused
  test::typeForm(hm, 35, 5, 10, 180);
  test::runEstimate(hm);
  EXPECT_EQ(hm.text(15, 1, 80), kBottomEdge);
  EXPECT_EQ(hm.screen.attrAt(15, 20), 0x30);  // slot 1 on slot 20 again
  EXPECT_EQ(hm.text(16, 1, 80),
            "╔═════════════════════════════════ Questions ══════════════════════════════════╗");
  EXPECT_EQ(hm.screen.attrAt(16, 20), 0x17);  // slot 6 on slot 19 again
}

TEST(BasicInformation, SexSelector) {
  HeadlessMachine hm;
  test::writeEstimateFiles(hm);
  for (int k = 0; k < 4; ++k) hm.keyboard.press(keys::Tab);  // through the four fields
  hm.keyboard.press(keys::Left);                             // beeps
  hm.keyboard.press(keys::Up);                               // Female
  test::runEstimate(hm);
  EXPECT_EQ(hm.speaker.beeps.size(), 1u);
  EXPECT_EQ(hm.screen.attrAt(10, 56), 0xBF);  // top edge: slot 12 on slot 20
  EXPECT_EQ(hm.screen.attrAt(11, 56), 0x30);
  EXPECT_EQ(hm.text(11, 58, 1), " ");
  EXPECT_EQ(hm.text(13, 58, 1), "√");
  EXPECT_EQ(hm.screen.attrAt(13, 58), 0x0F);
  EXPECT_FALSE(hm.screen.cursorShown());

  // A second press brings the mark back; Tab leaves the selector for Age.
  HeadlessMachine again;
  test::writeEstimateFiles(again);
  for (int k = 0; k < 4; ++k) again.keyboard.press(keys::Tab);
  again.keyboard.press(keys::Down);
  again.keyboard.press(keys::Down);
  again.keyboard.press(keys::Right);
  test::runEstimate(again);
  EXPECT_EQ(again.text(11, 58, 1), "√");
  EXPECT_EQ(again.text(13, 58, 1), " ");
  EXPECT_EQ(again.screen.attrAt(10, 56), 0x30);  // no longer highlighted
  EXPECT_TRUE(again.screen.cursorShown());
  EXPECT_EQ(again.screen.row(), 12);
  EXPECT_EQ(again.screen.col(), 12);
}

TEST(BasicInformation, EscAnywhereEndsTheProgramAndStartsTheMenu) {
  const struct {
    const char* where;
    std::function<void(HeadlessMachine&)> keysBefore;
  } cases[] = {
      {"Age", [](HeadlessMachine&) {}},
      {"Feet", [](HeadlessMachine& hm) { hm.keyboard.type("35\t"); }},
      {"Inches", [](HeadlessMachine& hm) { hm.keyboard.type("35\t5"); }},
      {"Weight", [](HeadlessMachine& hm) { hm.keyboard.type("35\t510"); }},
      {"selector", [](HeadlessMachine& hm) { hm.keyboard.type("35\t510180"); }},
      {"question 9",
       [](HeadlessMachine& hm) {
         test::typeForm(hm, 35, 5, 10, 180);
         for (int k = 0; k < 8; ++k) {
           hm.keyboard.type(test::kWorkedExampleAnswers[static_cast<std::size_t>(k)]);
           hm.keyboard.press(keys::Enter);
         }
       }},
      {"choice",
       [](HeadlessMachine& hm) {
         test::typeForm(hm, 35, 5, 10, 180);
         test::typeAnswers(hm, test::kWorkedExampleAnswers);
       }},
  };
  for (const auto& c : cases) {
    HeadlessMachine hm;
    test::writeEstimateFiles(hm);
    c.keysBefore(hm);
    hm.keyboard.press(keys::Esc);
    const RunResult result = test::runEstimate(hm);
    EXPECT_EQ(result.end, RunResult::End::Replaced) << c.where;
    EXPECT_EQ(result.program, "vorn") << c.where;
  }
}

}  // namespace
}  // namespace kov::estimate
