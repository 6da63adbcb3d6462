// The precise scoring model: limits, excesses, points, bands and advice.
#include "analysis/scoring.h"

#include <gtest/gtest.h>

#include <functional>

namespace kov::analysis {
namespace {

// A male member 5 feet 10 inches tall, aged 30, every sign at its limit: no points.
struct Entry {
  // The oldest age of the youngest pulse group, whose limit is 60.
  int age = 30;
  char sex = 'm';
  // With sex 'm' this gives the weight limit of 162: 102 plus 6 for each of the 10 inches.
  int feet = 5, inches = 10;
  // A sign may equal its limit without cost; one more is an excess of 1. The field order matters,
  // because some tests fill this struct by position.
  int weight = 162, pulse = 60, systolic = 139, diastolic = 89, cholesterol = 199, triglyceride = 160;
};

// Limits and excesses are not set here; they come from scoreAnalysis(). The casts narrow to the
// record's 16-bit fields, which hold the values used in these tests.
AnalysisRecord recordOf(const Entry& e) {
  AnalysisRecord record;
  record.age = static_cast<std::int16_t>(e.age);
  record.sexLetter = e.sex;
  record.heightFeet = static_cast<std::int16_t>(e.feet);
  record.heightInches = static_cast<std::int16_t>(e.inches);
  record[Sign::Weight].value = static_cast<std::int16_t>(e.weight);
  record[Sign::Pulse].value = static_cast<std::int16_t>(e.pulse);
  record[Sign::Systolic].value = static_cast<std::int16_t>(e.systolic);
  record[Sign::Diastolic].value = static_cast<std::int16_t>(e.diastolic);
  record[Sign::Cholesterol].value = static_cast<std::int16_t>(e.cholesterol);
  record[Sign::Triglyceride].value = static_cast<std::int16_t>(e.triglyceride);
  return record;
}

// Lets a table row name just what differs from the baseline. The change works on a local copy, so
// rows do not affect one another.
Entry with(std::function<void(Entry&)> change) {
  Entry e;
  change(e);
  return e;
}

// The later cases rely on this: with the baseline at 0, the score of an entry with one changed
// sign is that sign's points alone.
TEST(Scoring, BaselineAtEveryLimitScoresNothing) {
  AnalysisRecord record = recordOf({});
  EXPECT_EQ(scoreAnalysis(record), 0);
  // In the numeric order of Sign, which is the index used below.
  const int limits[] = {162, 60, 139, 89, 199, 160};
  for (const Sign sign : kSigns) {
    EXPECT_EQ(record[sign].limit, limits[static_cast<int>(sign)]);
    EXPECT_EQ(record[sign].excess, 0);
  }
}

// One sign off its limit at a time: its excess, the score, and the advice.
TEST(Scoring, EachSignsScaleEdgesAndAdvice) {
  // Points rise in steps of the excess, and rows sit on both sides of the steps. Weight: 1 to 5
  // costs 1, 6 to 15 costs 3, 16 to 25 costs 4, more costs 6. Pulse: 1 point up to 5, 3 up to 10,
  // then 6. Systolic: 1, 2, 3, 4 and 6 points, with steps after 5, 10, 20 and 30.
  const struct {
    const char* what;
    // Where the age changes too, the pulse limit moves with it. Above 65 a pulse that is still
    // within its limit costs one extra point: at age 45, limit 68, pulse 65 costs 0 and 66 costs
    // 1. At 69 the excess of 1 costs 1 and the extra point is gone. Younger groups have limits
    // below 65, so they cannot get it.
    Entry entry;
    Sign sign;
    // Value minus limit, and 0 for a value below the limit, as with weight 120.
    int excess;
    // The score of the whole record. Diastolic costs 1, 2, 4 and 6, with steps after 3, 5 and 12;
    // cholesterol 1, 2 and 4, and triglyceride 1, 2 and 3, both with steps after 25 and 50.
    int score;
    // Advice starts at its own excess: weight 9, pulse 6, systolic 21, diastolic 16, cholesterol
    // and triglyceride 26. Weight 170 and 171 both cost 3 points, yet only 171 gets advice.
    std::string_view advice;
    // Set from an excess of 41 for systolic, 26 for diastolic and 66 for cholesterol. The
    // remaining three signs have no such row, and triglyceride stays false even at 839.
    bool drugs;
  } cases[] = {
      {"weight 163", with([](Entry& e) { e.weight = 163; }), Sign::Weight, 1, 1, "Okay", false},
      {"weight 167", with([](Entry& e) { e.weight = 167; }), Sign::Weight, 5, 1, "Okay", false},
      {"weight 168", with([](Entry& e) { e.weight = 168; }), Sign::Weight, 6, 3, "Okay", false},
      {"weight 170", with([](Entry& e) { e.weight = 170; }), Sign::Weight, 8, 3, "Okay", false},
      {"weight 171", with([](Entry& e) { e.weight = 171; }), Sign::Weight, 9, 3, "Diet, Exercise", false},
      {"weight 175", with([](Entry& e) { e.weight = 175; }), Sign::Weight, 13, 3, "Diet, Exercise", false},
      {"weight 177", with([](Entry& e) { e.weight = 177; }), Sign::Weight, 15, 3, "Diet, Exercise", false},
      {"weight 178", with([](Entry& e) { e.weight = 178; }), Sign::Weight, 16, 4, "Diet, Exercise", false},
      {"weight 187", with([](Entry& e) { e.weight = 187; }), Sign::Weight, 25, 4, "Diet, Exercise", false},
      {"weight 188", with([](Entry& e) { e.weight = 188; }), Sign::Weight, 26, 6, "Diet, Exercise", false},
      {"weight below its limit", with([](Entry& e) { e.weight = 120; }), Sign::Weight, 0, 0, "Okay", false},

      {"pulse 61", with([](Entry& e) { e.pulse = 61; }), Sign::Pulse, 1, 1, "Okay", false},
      {"age 30 pulse 64", with([](Entry& e) { e.pulse = 64; }), Sign::Pulse, 4, 1, "Okay", false},
      {"pulse 65", with([](Entry& e) { e.pulse = 65; }), Sign::Pulse, 5, 1, "Okay", false},
      {"pulse 66", with([](Entry& e) { e.pulse = 66; }), Sign::Pulse, 6, 3, "Aerobic exercise", false},
      {"pulse 70", with([](Entry& e) { e.pulse = 70; }), Sign::Pulse, 10, 3, "Aerobic exercise", false},
      {"pulse 71", with([](Entry& e) { e.pulse = 71; }), Sign::Pulse, 11, 6, "Aerobic exercise", false},
      {"age 45 pulse 65", with([](Entry& e) { e.age = 45, e.pulse = 65; }), Sign::Pulse, 0, 0, "Okay", false},
      {"age 45 pulse 66: the extra point", with([](Entry& e) { e.age = 45, e.pulse = 66; }), Sign::Pulse, 0,
       1, "Okay", false},
      {"age 45 pulse 67", with([](Entry& e) { e.age = 45, e.pulse = 67; }), Sign::Pulse, 0, 1, "Okay", false},
      {"age 45 pulse 68", with([](Entry& e) { e.age = 45, e.pulse = 68; }), Sign::Pulse, 0, 1, "Okay", false},
      {"age 45 pulse 69: points for the excess only", with([](Entry& e) { e.age = 45, e.pulse = 69; }),
       Sign::Pulse, 1, 1, "Okay", false},
      {"age 61 pulse 75", with([](Entry& e) { e.age = 61, e.pulse = 75; }), Sign::Pulse, 0, 1, "Okay", false},
      {"age 61 pulse 86", with([](Entry& e) { e.age = 61, e.pulse = 86; }), Sign::Pulse, 11, 6,
       "Aerobic exercise", false},

      {"systolic 140", with([](Entry& e) { e.systolic = 140; }), Sign::Systolic, 1, 1, "Okay", false},
      {"systolic 144", with([](Entry& e) { e.systolic = 144; }), Sign::Systolic, 5, 1, "Okay", false},
      {"systolic 145", with([](Entry& e) { e.systolic = 145; }), Sign::Systolic, 6, 2, "Okay", false},
      {"systolic 149", with([](Entry& e) { e.systolic = 149; }), Sign::Systolic, 10, 2, "Okay", false},
      {"systolic 150", with([](Entry& e) { e.systolic = 150; }), Sign::Systolic, 11, 3, "Okay", false},
      {"systolic 159", with([](Entry& e) { e.systolic = 159; }), Sign::Systolic, 20, 3, "Okay", false},
      {"systolic 160", with([](Entry& e) { e.systolic = 160; }), Sign::Systolic, 21, 4, "Diet, Exercise",
       false},
      {"systolic 161", with([](Entry& e) { e.systolic = 161; }), Sign::Systolic, 22, 4, "Diet, Exercise",
       false},
      {"systolic 169", with([](Entry& e) { e.systolic = 169; }), Sign::Systolic, 30, 4, "Diet, Exercise",
       false},
      {"systolic 170", with([](Entry& e) { e.systolic = 170; }), Sign::Systolic, 31, 6, "Diet, Exercise",
       false},
      {"systolic 179", with([](Entry& e) { e.systolic = 179; }), Sign::Systolic, 40, 6, "Diet, Exercise",
       false},
      {"systolic 180", with([](Entry& e) { e.systolic = 180; }), Sign::Systolic, 41, 6, "Diet, Exercise",
       true},
      {"systolic 181", with([](Entry& e) { e.systolic = 181; }), Sign::Systolic, 42, 6, "Diet, Exercise",
       true},

      {"diastolic 90", with([](Entry& e) { e.diastolic = 90; }), Sign::Diastolic, 1, 1, "Okay", false},
      {"diastolic 92", with([](Entry& e) { e.diastolic = 92; }), Sign::Diastolic, 3, 1, "Okay", false},
      {"diastolic 93", with([](Entry& e) { e.diastolic = 93; }), Sign::Diastolic, 4, 2, "Okay", false},
      {"diastolic 94", with([](Entry& e) { e.diastolic = 94; }), Sign::Diastolic, 5, 2, "Okay", false},
      {"diastolic 95", with([](Entry& e) { e.diastolic = 95; }), Sign::Diastolic, 6, 4, "Okay", false},
      {"diastolic 101", with([](Entry& e) { e.diastolic = 101; }), Sign::Diastolic, 12, 4, "Okay", false},
      {"diastolic 102", with([](Entry& e) { e.diastolic = 102; }), Sign::Diastolic, 13, 6, "Okay", false},
      {"diastolic 104", with([](Entry& e) { e.diastolic = 104; }), Sign::Diastolic, 15, 6, "Okay", false},
      {"diastolic 105", with([](Entry& e) { e.diastolic = 105; }), Sign::Diastolic, 16, 6, "Diet, Exercise",
       false},
      {"diastolic 114", with([](Entry& e) { e.diastolic = 114; }), Sign::Diastolic, 25, 6, "Diet, Exercise",
       false},
      {"diastolic 115", with([](Entry& e) { e.diastolic = 115; }), Sign::Diastolic, 26, 6, "Diet, Exercise",
       true},

      {"cholesterol 200", with([](Entry& e) { e.cholesterol = 200; }), Sign::Cholesterol, 1, 1, "Okay",
       false},
      {"cholesterol 224", with([](Entry& e) { e.cholesterol = 224; }), Sign::Cholesterol, 25, 1, "Okay",
       false},
      {"cholesterol 225", with([](Entry& e) { e.cholesterol = 225; }), Sign::Cholesterol, 26, 2,
       "Proper foods, Exercise", false},
      {"cholesterol 249", with([](Entry& e) { e.cholesterol = 249; }), Sign::Cholesterol, 50, 2,
       "Proper foods, Exercise", false},
      {"cholesterol 250", with([](Entry& e) { e.cholesterol = 250; }), Sign::Cholesterol, 51, 4,
       "Proper foods, Exercise", false},
      {"cholesterol 264", with([](Entry& e) { e.cholesterol = 264; }), Sign::Cholesterol, 65, 4,
       "Proper foods, Exercise", false},
      {"cholesterol 265", with([](Entry& e) { e.cholesterol = 265; }), Sign::Cholesterol, 66, 4,
       "Proper foods, Exercise", true},

      {"triglyceride 161", with([](Entry& e) { e.triglyceride = 161; }), Sign::Triglyceride, 1, 1, "Okay",
       false},
      {"triglyceride 185", with([](Entry& e) { e.triglyceride = 185; }), Sign::Triglyceride, 25, 1, "Okay",
       false},
      {"triglyceride 186", with([](Entry& e) { e.triglyceride = 186; }), Sign::Triglyceride, 26, 2,
       "Less sugars, Less fat", false},
      {"triglyceride 210", with([](Entry& e) { e.triglyceride = 210; }), Sign::Triglyceride, 50, 2,
       "Less sugars, Less fat", false},
      {"triglyceride 211", with([](Entry& e) { e.triglyceride = 211; }), Sign::Triglyceride, 51, 3,
       "Less sugars, Less fat", false},
      {"triglyceride has no second line", with([](Entry& e) { e.triglyceride = 999; }), Sign::Triglyceride,
       839, 3, "Less sugars, Less fat", false},
  };
  for (const auto& c : cases) {
    AnalysisRecord record = recordOf(c.entry);
    // Scoring comes first, because it writes the excesses read below.
    EXPECT_EQ(scoreAnalysis(record), c.score) << c.what;
    EXPECT_EQ(record[c.sign].excess, c.excess) << c.what;
    for (const Sign other : kSigns) {
      if (other != c.sign) {
        // A change to one sign must not leak into the excess of another.
        EXPECT_EQ(record[other].excess, 0) << c.what;
      }
    }
    // Advice depends on the sign and its excess, so it can be asked for without the points.
    const SignAdvice advice = adviceFor(c.sign, record[c.sign].excess);
    EXPECT_EQ(advice.text, c.advice) << c.what;
    EXPECT_EQ(advice.considerDrugs, c.drugs) << c.what;
  }
}

// Five age groups with inclusive upper ends: up to 30, 40, 50 and 60, and everyone older. The rows
// take the last age of one group and the first of the next.
TEST(Scoring, PulseLimitByAge) {
  const struct {
    int age, limit;
  } cases[] = {{0, 60},  {30, 60}, {31, 63}, {40, 63}, {41, 68},
               {50, 68}, {51, 71}, {60, 71}, {61, 75}, {99, 75}};
  for (const auto& c : cases) EXPECT_EQ(pulseLimit(static_cast<std::int16_t>(c.age)), c.limit) << c.age;
}

// The limit is 102 plus a step for each inch above five feet: 6 for 'm' in either case, 5 for any
// other letter tried, a blank included. A man of 6 ft 0 has 12 such inches, 102 + 72 = 174; a
// woman of 6 ft 2 has 14, 102 + 70 = 172.
TEST(Scoring, WeightLimitByHeightAndSex) {
  const struct {
    char sex;
    int feet, inches, limit;
  } cases[] = {
      {'m', 5, 10, 162},
      {'M', 5, 10, 162},
      {'f', 5, 10, 152},
      {'F', 5, 10, 152},
      {'x', 5, 10, 152},
      {' ', 5, 10, 152},
      // Five feet or less: only the inches count, so 4 ft 11 weighs like 5 ft 11.
      {'m', 4, 11, 168},
      {'m', 5, 11, 168},
      {'f', 4, 11, 157},
      {'f', 5, 11, 157},
      {'m', 0, 0, 102},
      {'f', 0, 0, 102},
      {'m', 5, 0, 102},
      {'f', 3, 0, 102},
      {'m', 6, 0, 174},
      {'f', 6, 2, 172},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(weightLimit(c.sex, static_cast<std::int16_t>(c.feet), static_cast<std::int16_t>(c.inches)),
              c.limit)
        << c.sex << ' ' << c.feet << "'" << c.inches;
  }
  // The limit reaches the record's weight sign.
  AnalysisRecord record = recordOf(with([](Entry& e) { e.sex = 'f', e.weight = 175; }));
  // Against the woman's limit of 152, a weight of 175 has excess 23 and costs 4 points. For a man
  // of the same height it is 13 and 3 points.
  EXPECT_EQ(scoreAnalysis(record), 4);
  EXPECT_EQ(record[Sign::Weight].limit, 152);
  EXPECT_EQ(record[Sign::Weight].excess, 23);
}

TEST(Scoring, AllZerosScoreNothingAndTheWorstScores31) {
  // Filled by position: age, sex, feet, inches, then the six signs. Even with no height the weight
  // limit is 102, so a weight of 0 has no excess.
  AnalysisRecord zeros = recordOf({0, 'f', 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(scoreAnalysis(zeros), 0);
  EXPECT_EQ(analysisBand(0), RatingBand::Excellent);
  // Points stop rising at the top step of each sign: 6 for weight, pulse, systolic and diastolic,
  // 4 for cholesterol and 3 for triglyceride, together 31. The extra pulse point is not added, as
  // the pulse is over its limit.
  AnalysisRecord worst = recordOf({70, 'm', 5, 10, 999, 999, 999, 999, 999, 999});
  EXPECT_EQ(scoreAnalysis(worst), 31);
  EXPECT_EQ(analysisBand(31), RatingBand::Bad);
}

// The first four bands end at 5, 10, 15 and 20, each end included, and Bad takes the rest. Both
// edges of a band are listed, so a shifted boundary fails on one side or the other.
TEST(Scoring, BandEdges) {
  const struct {
    int score;
    RatingBand band;
  } cases[] = {
      {0, RatingBand::Excellent}, {5, RatingBand::Excellent}, {6, RatingBand::Good},  {10, RatingBand::Good},
      {11, RatingBand::Fair},     {15, RatingBand::Fair},     {16, RatingBand::Poor}, {20, RatingBand::Poor},
      {21, RatingBand::Bad},      {31, RatingBand::Bad},
  };
  for (const auto& c : cases) EXPECT_EQ(analysisBand(c.score), c.band) << c.score;
}

}  // namespace
}  // namespace kov::analysis
