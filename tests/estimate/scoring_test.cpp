// The estimated scoring model: answers and weight to a score, flags and the
// count of poor diet answers.
#include "estimate/scoring.h"

#include <gtest/gtest.h>

#include "core/gauge.h"
#include "tests/estimate/estimate_driver.h"

namespace kov::estimate {
namespace {

// The question stage for all sixteen answers, as the questionnaire runs it.
EstimateState answered(const test::Answers& answers, char sex, int feet, int inches, int weight) {
  // The fields are set here directly, without going through the form, so a case can use any height
  // and weight. The score starts from the state's default and grows only through the loop below.
  EstimateState state;
  state.sex = sex;
  state.heightFeet = static_cast<std::int16_t>(feet);
  state.heightInches = static_cast<std::int16_t>(inches);
  state.weight = static_cast<std::int16_t>(weight);
  for (int n = 1; n <= kQuestionCount; ++n) {
    // Questions count from 1 and answers from 0. Only the first character reaches the scoring, so
    // "Light" arrives as 'L' and "sNO" as 's'.
    const char letter = answers[static_cast<std::size_t>(n - 1)][0];
    // Questions 1 and 6 also leave their letter in the state. They are the two answers that the
    // weight stage cases vary, since work and aerobic exercise both change what that stage adds or
    // takes back.
    if (n == 1) state.workLetter = letter;
    if (n == 6) state.aerobicLetter = letter;
    // scoreQuestion records points, flags and diet count in the state but leaves the total to its
    // caller; without this sum the score would miss the question points. The addition is done in
    // int, hence the cast back to 16 bits.
    state.score = static_cast<std::int16_t>(state.score + scoreQuestion(state, n, letter));
  }
  return state;
}

// Goes through the gauge's own profile, so these tests follow the same band limits as the gauge.
// The words are four characters wide, which is why "exc " and "bad " carry a trailing space.
std::string_view bandOf(int score) {
  return bandWord(bandOfScore(score, estimateGaugeProfile()));
}

// Healthy answers: work as given, aerobic exercise as given, nothing else scores.
test::Answers healthy(const std::string& work, const std::string& aerobic) {
  // The two parameters must stay in places 1 and 6, where answered picks up its letters. With the
  // others scoring 0, a case's total is made of work, aerobic exercise and weight alone.
  return {work, "yes", "no",  "yes", "no",  aerobic, "no",   "no",
          "no", "yes", "yes", "yes", "yes", "no",    "None", "yes"};
}

// Checks the state after each stage. The sixteen points add up to 20 (2 + 11 + 3 + 2 + 1 + 1). The
// ideal weight is 102 + 10 * 6 = 162, so 180 pounds leaves an excess of 18. That adds 11, and
// moderate work takes back its 2, which gives 29.
TEST(Scoring, WorkedExampleScores29Fair) {
  EstimateState state = answered(test::kWorkedExampleAnswers, 'm', 5, 10, 180);
  EXPECT_EQ(state.score, 20);
  const std::array<std::int16_t, 16> points = {2, 0, 0, 0, 0, 11, 3, 0, 2, 0, 0, 1, 0, 0, 1, 0};
  EXPECT_EQ(state.questionPoints, points);
  scoreWeight(state);
  EXPECT_EQ(state.idealWeight, 162);
  EXPECT_EQ(state.excessWeight, 18);
  EXPECT_EQ(state.score, 29);
  EXPECT_EQ(bandOf(state.score), "fair");

  // The whole struct is compared, so the test also fails when a flag not named here gets set.
  AdviceFlags flags;
  flags.exerciseForWeight = 'y';
  flags.aerobicForPulse = 'y';
  flags.exerciseForCholesterol = 'y';
  flags.lessSugarForWeight = 'y';
  flags.lessSugarForTriglyceride = 'y';
  EXPECT_EQ(state.adviceFlags, flags);
  EXPECT_EQ(state.dietCount, 2);
}

// The ideal weight is 102 pounds plus 6 for each inch over five feet, or 5 for a woman. Feet below
// five count as five while the inches still count, so 4 feet 11 gives 102 + 66 = 168. For 8 feet
// 12 it is 48 inches, 102 + 288 = 390. The excess stops at 0: 150 against 162 is not -12.
TEST(Scoring, WeightStageCases) {
  const struct {
    const char* what;
    std::string work, aerobic;
    char sex;
    int feet, inches, weight;
    // The expected score is the total after both stages, not the weight stage's share. For light
    // work, no aerobic exercise and an excess of 5 it is 4 + 11 - 6 = 9.
    int ideal, excess, score;
  } cases[] = {
      {"all healthy, light work, aerobic: 4 - 4", "Light", "yes", 'm', 5, 10, 162, 162, 0, 0},
      {"excess 5 adds nothing", "Light", "yes", 'm', 5, 10, 167, 162, 5, 0},
      {"excess 6 adds 5, aerobic takes it back", "Light", "yes", 'm', 5, 10, 168, 162, 6, 0},
      {"excess 15: +5 -5", "Light", "yes", 'm', 5, 10, 177, 162, 15, 0},
      {"excess 16: +11 -7", "Light", "yes", 'm', 5, 10, 178, 162, 16, 4},
      {"excess 25: +11 -7", "Light", "yes", 'm', 5, 10, 187, 162, 25, 4},
      {"excess 26: +15 -4", "Light", "yes", 'm', 5, 10, 188, 162, 26, 11},
      {"aerobic, moderate work cancels its 2", "moderate", "Yes", 'm', 5, 10, 150, 162, 0, 0},
      {"aerobic, heavy work keeps nothing back", "HEAVY", "YES", 'm', 5, 10, 150, 162, 0, 0},
      {"no aerobic, light work, excess 0: 4 + 11 - 6", "light", "no", 'm', 5, 10, 150, 162, 0, 9},
      {"no aerobic, excess 5: - 6", "Light", "No", 'm', 5, 10, 167, 162, 5, 9},
      {"no aerobic, excess 6: + 5 - 4", "Light", "NO", 'm', 5, 10, 168, 162, 6, 16},
      {"no aerobic, excess 15: + 5 - 4", "Light", "no", 'm', 5, 10, 177, 162, 15, 16},
      {"no aerobic, excess 16: + 11", "Light", "no", 'm', 5, 10, 178, 162, 16, 26},
      {"no aerobic, heavy work takes back 4", "Heavy", "no", 'm', 5, 10, 150, 162, 0, 1},
      {"no aerobic, moderate work cancels its 2", "Moderate", "no", 'm', 5, 10, 150, 162, 0, 5},
      {"woman of 5 feet 4", "Light", "yes", 'f', 5, 4, 100, 122, 0, 0},
      {"man of 5 feet 4", "Light", "yes", 'm', 5, 4, 100, 126, 0, 0},
      {"4 feet 11 counts as 5 feet 11", "Light", "yes", 'm', 4, 11, 100, 168, 0, 0},
      {"5 feet 11", "Light", "yes", 'm', 5, 11, 100, 168, 0, 0},
      {"3 feet 0 is five feet", "Light", "yes", 'f', 3, 0, 100, 102, 0, 0},
      {"8 feet 12", "Light", "yes", 'm', 8, 12, 500, 390, 110, 11},
  };
  // Weights come in pairs on both sides of the limits 5, 15 and 25, so moving a limit by one pound
  // breaks a case.
  for (const auto& c : cases) {
    EstimateState state = answered(healthy(c.work, c.aerobic), c.sex, c.feet, c.inches, c.weight);
    scoreWeight(state);
    EXPECT_EQ(state.idealWeight, c.ideal) << c.what;
    EXPECT_EQ(state.excessWeight, c.excess) << c.what;
    EXPECT_EQ(state.score, c.score) << c.what;
  }
}

// Question 6 gives no points for such a letter, and the weight stage then only adds. With light or
// moderate work, a yes or a no would have brought a deduction for the work or the exercise.
TEST(Scoring, AnAerobicAnswerThatIsNeitherYesNorNoSkipsTheAdjustments) {
  // "sNO" straddles two words of the yes/no keywords; its letter "s" names no rule.
  EstimateState state = answered(healthy("Moderate", "sNO"), 'm', 5, 10, 190);
  // Index 5 is question 6.
  EXPECT_EQ(state.questionPoints[5], 0);
  scoreWeight(state);
  EXPECT_EQ(state.excessWeight, 28);
  EXPECT_EQ(state.score, 2 + 15);  // moderate work and the excess weight, nothing taken back
}

// The same letter means different things in the two questions: 'L' earns 4 for work but 1 in
// question 15, and 'H' earns 0 and 4. Upper and lower case score alike, and the two alcohol flags
// are set only from 'M' upwards in question 15.
TEST(Scoring, LevelQuestionsTryTheirLettersInOrder) {
  const struct {
    int question;
    char letter;
    int points;
    bool alcoholFlags;
  } cases[] = {
      {1, 'L', 4, false},  {1, 'l', 4, false},  {1, 'M', 2, false},  {1, 'm', 2, false},  {1, 'H', 0, false},
      {15, 'N', 0, false}, {15, 'n', 0, false}, {15, 'L', 1, false}, {15, 'l', 1, false}, {15, 'M', 2, true},
      {15, 'm', 2, true},  {15, 'H', 4, true},  {15, 'h', 4, true},
  };
  for (const auto& c : cases) {
    // A fresh state for each case, since a flag set by one letter would otherwise still be there
    // for the next.
    EstimateState state;
    EXPECT_EQ(scoreQuestion(state, c.question, c.letter), c.points) << c.question << c.letter;
    EXPECT_EQ(state.questionPoints[static_cast<std::size_t>(c.question - 1)], c.points);
    EXPECT_EQ(isSet(state.adviceFlags.lessStarchesForWeight), c.alcoholFlags) << c.question << c.letter;
    EXPECT_EQ(isSet(state.adviceFlags.lessAlcoholForTriglyceride), c.alcoholFlags) << c.question << c.letter;
  }
}

// Light work is the worst answer to question 1, with 4 points, while Heavy is the worst to
// question 15. An excess above 25 would add 15 more, which makes the 72 that the band edges end
// with.
TEST(Scoring, TheWorstAnswersScore57AndSetEveryFlag) {
  const test::Answers worst = {"Light", "no", "yes", "no", "yes", "no",  "yes",   "yes",
                               "yes",   "no", "no",  "no", "no",  "yes", "Heavy", "no"};
  EstimateState state = answered(worst, 'm', 5, 10, 162);
  EXPECT_EQ(state.score, 57);
  EXPECT_EQ(state.dietCount, 6);
  const AdviceFlags& f = state.adviceFlags;
  for (const char flag :
       {f.exerciseForWeight, f.lessSugarForWeight, f.lessFatForWeight, f.lessStarchesForWeight,
        f.aerobicForPulse, f.noSmokingForPulse, f.exerciseForCholesterol, f.noSmokingForCholesterol,
        f.lessSugarForTriglyceride, f.lessAlcoholForTriglyceride, f.lessFatForTriglyceride,
        f.stretchingForFlexibility}) {
    EXPECT_EQ(flag, 'y');
  }
  scoreWeight(state);
  // The weight equals the ideal of 162, so nothing is added and the no-exercise deduction of 6
  // applies: 51.
  EXPECT_EQ(state.score, 57 - 6);  // no aerobic exercise, no excess weight
}

// Answers question 6 twice on one state, as a changed answer would, so the second call has to undo
// part of what the first one set.
TEST(Scoring, AnyOtherAerobicAnswerClearsTheExerciseForWeightFlag) {
  EstimateState state;
  scoreQuestion(state, 6, 'n');
  EXPECT_EQ(state.adviceFlags.exerciseForWeight, 'y');
  scoreQuestion(state, 6, 'Y');
  EXPECT_EQ(state.adviceFlags.exerciseForWeight, ' ');
  EXPECT_EQ(state.adviceFlags.aerobicForPulse, 'y');  // only that flag is taken back
}

// Each band is tested at its first and last score, so a limit shifted by one point changes a word.
TEST(Scoring, BandEdges) {
  const struct {
    int score;
    const char* word;
  } cases[] = {{0, "exc "},  {10, "exc "}, {11, "good"}, {20, "good"}, {21, "fair"},
               {30, "fair"}, {31, "poor"}, {40, "poor"}, {41, "bad "}, {72, "bad "}};
  for (const auto& c : cases) EXPECT_EQ(bandOf(c.score), c.word) << c.score;
}

}  // namespace
}  // namespace kov::estimate
