// The lifestyle questions: how each is asked, which answers are taken, and
// the Review/Perform choice.
#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/estimate/estimate_driver.h"

namespace kov::estimate {
namespace {

using headless::HeadlessMachine;
using headless::RunResult;

// Starts the program with the worked example's form accepted and the first
// `answered` answers given.
void upToQuestion(HeadlessMachine& hm, int answered, const std::string& scheme = "1") {
  // Nothing runs yet: this writes the files and queues keys, and the test adds its own keys before
  // it calls runEstimate.
  test::writeEstimateFiles(hm, scheme);
  test::typeForm(hm, 35, 5, 10, 180);
  // With n answers given the program waits at question n + 1, so 0 stops at the first question and
  // 16 at the Review/Perform choice. More than 16 would index past the end of the answers, which
  // operator[] does not check.
  for (int k = 0; k < answered; ++k) {
    hm.keyboard.type(test::kWorkedExampleAnswers[static_cast<std::size_t>(k)]);
    hm.keyboard.press(keys::Enter);
  }
}

TEST(Questionnaire, AsksATwoLineQuestion) {
  HeadlessMachine hm;
  upToQuestion(hm, 0);
  test::runEstimate(hm);
  EXPECT_EQ(hm.text(17, 4, 17), "Question 1 of 16;");
  EXPECT_EQ(hm.screen.attrAt(17, 4), 0x17);  // slot 6 on slot 19
  EXPECT_EQ(hm.text(19, 15, 42), "Would you describe your work as physically");
  EXPECT_EQ(hm.text(20, 15, 26), "light, moderate, or heavy?");
  EXPECT_EQ(hm.screen.attrAt(19, 15), 0x1E);  // slot 10 on slot 19
  // The answer field is ten cells, columns 19 to 28, with the cursor one cell in at column 20;
  // column 29 has the question panel's colour again.
  EXPECT_EQ(hm.text(21, 19, 10), std::string(10, ' '));
  EXPECT_EQ(hm.screen.attrAt(21, 19), 0x70);  // slot 1 on slot 21
  EXPECT_EQ(hm.screen.attrAt(21, 29), 0x17);
  EXPECT_TRUE(hm.screen.cursorShown());
  EXPECT_EQ(hm.screen.row(), 21);
  EXPECT_EQ(hm.screen.col(), 20);
}

TEST(Questionnaire, AsksAOneLineQuestionAndTheLastWithAColon) {
  HeadlessMachine hm;
  upToQuestion(hm, 2);
  test::runEstimate(hm);
  EXPECT_EQ(hm.text(17, 4, 17), "Question 3 of 16;");
  EXPECT_EQ(hm.text(19, 15, 46), "Do you regularly snack after the evening meal?");
  EXPECT_EQ(hm.text(20, 15, 20), std::string(20, ' '));
  // A one-line question leaves row 20 free, so the field moves up from row 21, and for yes or no
  // it covers columns 19 to 23.
  EXPECT_EQ(hm.screen.attrAt(20, 19), 0x70);
  EXPECT_EQ(hm.screen.attrAt(20, 24), 0x17);  // five cells wide
  EXPECT_EQ(hm.screen.row(), 20);

  HeadlessMachine last;
  upToQuestion(last, 15);
  test::runEstimate(last);
  EXPECT_EQ(last.text(17, 4, 18), "Question 16 of 16:");
  EXPECT_EQ(last.text(20, 15, 11), "your knees?");
}

TEST(Questionnaire, AcceptedAndRefusedAnswers) {
  // Lower case, capitals and a leading capital are taken, other mixtures such as lIGHT and yeS
  // refused. sNO passes all the same, so the test is not a plain comparison of the whole answer
  // with those spellings. None is taken by question 15 and refused by question 1.
  const struct {
    int question;
    std::string typed;
    bool accepted;
  } cases[] = {
      {1, "LIGHT", true},    {1, "light", true},    {1, "Light", true}, {1, "MODERATE", true},
      {1, "moderate", true}, {1, "Moderate", true}, {1, "HEAVY", true}, {1, "heavy", true},
      {1, "Heavy", true},    {1, "None", false},    {1, "", false},     {1, "Ligh", false},
      {1, "lIGHT", false},   {2, "yes", true},      {2, "Yes", true},   {2, "YES", true},
      {2, "no", true},       {2, "No", true},       {2, "NO", true},    {2, "y", false},
      {2, "n", false},       {2, "", false},        {2, "sNO", true},   {2, "yeS", false},
      {15, "None", true},    {15, "none", true},    {15, "NONE", true}, {15, "Heavy", true},
      {15, "yes", false},    {15, "  ", false},
  };
  const std::string messages[] = {"", " Answer must be Light, Moderate, or Heavy ",
                                  " Answer must be Yes or No "};
  for (const auto& c : cases) {
    HeadlessMachine hm;
    upToQuestion(hm, c.question - 1);
    hm.keyboard.type(c.typed);
    hm.keyboard.press(keys::Enter);
    test::runEstimate(hm);
    const std::string what = std::to_string(c.question) + " '" + c.typed + "'";
    // The run stops where the keys end, so the heading tells the outcome: an accepted answer to
    // question 15 shows "Question 16 of 16:", a refused one still shows question 15.
    const int asked = c.accepted ? c.question + 1 : c.question;
    const std::string heading = "Question " + std::to_string(asked) + (asked == 16 ? " of 16:" : " of 16;");
    EXPECT_EQ(hm.text(17, 4, static_cast<int>(heading.size())), heading) << what;
    EXPECT_EQ(hm.speaker.beeps.size(), c.accepted ? 0u : 1u) << what;
    if (!c.accepted) {
      const std::string message = c.question == 15  ? " Answer must be None, Light, Moderate, or Heavy "
                                  : c.question == 1 ? messages[1]
                                                    : messages[2];
      EXPECT_EQ(hm.text(23, 28, static_cast<int>(message.size())), message) << what;
      EXPECT_EQ(hm.screen.attrAt(23, 28), 0x47) << what;  // slot 6 on slot 23
    }
  }
}

TEST(Questionnaire, AFullFieldWaitsForEnter) {
  HeadlessMachine hm;
  upToQuestion(hm, 1);
  // Three letters fill this field, but unlike the form's fields it does not move on; without Enter
  // the answer is kept on screen and question 2 stays.
  hm.keyboard.type("yes");
  test::runEstimate(hm);
  EXPECT_EQ(hm.text(17, 4, 17), "Question 2 of 16;");
  EXPECT_EQ(hm.text(21, 20, 3), "yes");
  EXPECT_EQ(hm.screen.row(), 21);
  EXPECT_EQ(hm.screen.col(), 20);  // editing the same field again
}

TEST(Questionnaire, TheNextQuestionClearsTheMessage) {
  HeadlessMachine hm;
  upToQuestion(hm, 1, "3");
  hm.keyboard.press(keys::Enter);  // refused: blank
  // The keys end while the message still stands, so its colour can be read; the second machine
  // goes on to an accepted answer to see row 23 cleared.
  test::runEstimate(hm);
  EXPECT_EQ(hm.screen.attrAt(23, 28), 0x07);  // plain in the monochrome scheme
  EXPECT_EQ(hm.screen.attrAt(21, 19), 0x07);

  HeadlessMachine next;
  upToQuestion(next, 1);
  next.keyboard.press(keys::Enter);
  next.keyboard.type("yes");
  next.keyboard.press(keys::Enter);
  test::runEstimate(next);
  EXPECT_EQ(next.text(17, 4, 17), "Question 3 of 16;");
  EXPECT_EQ(next.text(23, 2, 78), std::string(78, ' '));
}

TEST(Questionnaire, TheChoiceStartsOnReview) {
  HeadlessMachine hm;
  upToQuestion(hm, 16);
  // Neither key moves the mark, which the check on row 19 shows still at Review.
  hm.keyboard.press(keys::Tab);  // ignored
  hm.keyboard.press(keys::Left);
  test::runEstimate(hm);
  EXPECT_EQ(hm.text(18, 28, 27), "┌───╥─────────────────────╖");
  EXPECT_EQ(hm.text(19, 28, 27), "│ √ ║  Review Responses   ║");
  EXPECT_EQ(hm.text(21, 28, 27), "│   ║  Perform Analysis   ║");
  EXPECT_EQ(hm.text(22, 28, 27), "╘═══╩══[↑↓]═══════════════╝");
  EXPECT_EQ(hm.screen.attrAt(18, 28), 0x0E);  // slot 10 on slot 22
  EXPECT_EQ(hm.screen.attrAt(19, 30), 0x0F);  // slot 9 on slot 22
  EXPECT_EQ(hm.text(17, 2, 78), std::string(78, ' '));
  // The form's hint for Left, Right and Tab is gone from the key line here.
  EXPECT_EQ(hm.text(25, 1, 79), "  Esc-Prev Menu" + std::string(54, ' ') + "◄─┘ Enter ");
  EXPECT_FALSE(hm.screen.cursorShown());

  HeadlessMachine down;
  upToQuestion(down, 16);
  down.keyboard.press(keys::Down);
  test::runEstimate(down);
  EXPECT_EQ(down.text(19, 30, 1), " ");
  EXPECT_EQ(down.text(21, 30, 1), "√");
}

TEST(Questionnaire, ReviewKeepsEverythingAndRebuildsTheScore) {
  HeadlessMachine hm;
  upToQuestion(hm, 16);
  hm.keyboard.press(keys::Enter);  // Review Responses
  test::runEstimate(hm);
  EXPECT_EQ(hm.text(12, 11, 5), " 35  ");
  EXPECT_EQ(hm.text(12, 23, 3), " 5 ");
  EXPECT_EQ(hm.text(12, 28, 4), " 10 ");
  EXPECT_EQ(hm.text(12, 40, 5), " 180 ");
  EXPECT_EQ(hm.text(11, 58, 1), "√");
  EXPECT_EQ(hm.text(17, 2, 78), std::string(78, ' '));  // the choice is gone
  EXPECT_EQ(hm.screen.row(), 12);
  EXPECT_EQ(hm.screen.col(), 12);

  // Enter in Age accepts the form as it stands; each question shows its
  // answer and Enter confirms it; the score comes out the same.
  HeadlessMachine again;
  upToQuestion(again, 16);
  again.keyboard.press(keys::Enter);
  // The first Enter chose Review, this one accepts the form, and the fifteen after it confirm
  // questions 1 to 15, leaving question 16 with its earlier answer.
  again.keyboard.press(keys::Enter);
  for (int k = 0; k < 15; ++k) again.keyboard.press(keys::Enter);
  test::runEstimate(again);
  EXPECT_EQ(again.text(17, 4, 18), "Question 16 of 16:");
  EXPECT_EQ(again.text(21, 20, 3), "yes");

  HeadlessMachine result;
  upToQuestion(result, 16);
  result.keyboard.press(keys::Enter);
  // One Enter for the form and sixteen for the questions. If the points of the first pass were
  // kept, the score would grow from 29 to 58 and the rating could not stay Fair, since 45 already
  // rates Bad.
  for (int k = 0; k < 17; ++k) result.keyboard.press(keys::Enter);
  test::choosePerform(result);
  test::runEstimate(result);
  EXPECT_EQ(result.text(5, 3, 16), "Your Rating ───►");
  EXPECT_EQ(result.text(5, 21, 4), "Fair");
}

}  // namespace
}  // namespace kov::estimate
