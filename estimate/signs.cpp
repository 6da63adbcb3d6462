/*
 * Turns the advice flags, diet count and excess weight of a scored estimate into a verdict and a
 * list of needs for each sign, then lays the list out on two lines. The verdicts and the needs
 * share the same tests, so a sign called high has at least one need and one called okay has none.
 * The layouts go by the number and wording of the items, so a text changed in signNeeds must be
 * changed in the layouts too.
 */
#include "estimate/signs.h"

namespace kov::estimate {
namespace {

// Takes the items from `from` up to but not including `to`; an empty range gives an empty text.
std::string joined(const std::vector<std::string_view>& items, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t k = from; k < to; ++k) {
    if (k > from) text += "; ";
    text += items[k];
  }
  return text;
}

// Must match, letter for letter, the last item signNeeds can add for the sign: screenNeedLines
// compares the texts to decide on wrapping.
std::string_view lastNeedOf(Sign sign) {
  switch (sign) {
    case Sign::Weight:
      return "Less starches";
    case Sign::Pulse:
      return "Less calories";
    case Sign::Cholesterol:
      return "No smoking";
    case Sign::Triglyceride:
      return "Less fat";
    case Sign::Flexibility:
      return "Stretching exercise";
  }
  return "";
}

// The first `onFirst` items on the first line, ";" after them, the rest on
// the second line.
NeedLines splitAfter(const std::vector<std::string_view>& needs, std::size_t onFirst) {
  // With three needs and room for two, the result is "Exercise; Less sugar;" and below it "Less
  // fat".
  if (needs.size() <= onFirst) return {joined(needs, 0, needs.size()), ""};
  return {joined(needs, 0, onFirst) + ";", joined(needs, onFirst, needs.size())};
}

// The last item's first word stays on the first line after "; ".
NeedLines splitLastWord(const std::vector<std::string_view>& needs) {
  // Needs at least two items, and a blank in the last one to cut at: "Less sugar; Less alcohol;
  // Less fat" becomes "Less sugar; Less alcohol; Less" and "fat".
  const std::string_view last = needs.back();
  const std::size_t blank = last.find(' ');
  return {joined(needs, 0, needs.size() - 1) + "; " + std::string(last.substr(0, blank)),
          std::string(last.substr(blank + 1))};
}

bool highPulse(const EstimateState& state) {
  const AdviceFlags& f = state.adviceFlags;
  return isSet(f.aerobicForPulse) || isSet(f.noSmokingForPulse) || state.excessWeight > 25;
}

bool highCholesterol(const EstimateState& state) {
  const AdviceFlags& f = state.adviceFlags;
  // Six questions count towards dietCount, so diet alone makes cholesterol high from five poor
  // answers on.
  return isSet(f.exerciseForCholesterol) || isSet(f.noSmokingForCholesterol) || state.dietCount > 4;
}

bool highTriglyceride(const EstimateState& state) {
  const AdviceFlags& f = state.adviceFlags;
  return isSet(f.lessSugarForTriglyceride) || isSet(f.lessAlcoholForTriglyceride) ||
         isSet(f.lessFatForTriglyceride);
}

void addIf(std::vector<std::string_view>& needs, bool applies, std::string_view need) {
  if (applies) needs.push_back(need);
}

}  // namespace

// The limits are exclusive: at 30 the pulse should be under 61, at 31 under 64.
int pulseLimit(int age) {
  if (age < 31) return 61;
  if (age < 41) return 64;
  if (age < 51) return 69;
  if (age < 61) return 72;
  return 76;
}

std::string_view signVerdict(const EstimateState& state, Sign sign) {
  switch (sign) {
    case Sign::Weight:
      return "";
    case Sign::Pulse:
      return highPulse(state) ? "High" : "Okay";
    case Sign::Cholesterol:
      return highCholesterol(state) ? "High" : "Okay";
    case Sign::Triglyceride:
      return highTriglyceride(state) ? "High" : "Okay";
    case Sign::Flexibility:
      return isSet(state.adviceFlags.stretchingForFlexibility) ? "Tight" : "Okay";
  }
  return "";
}

std::vector<std::string_view> signNeeds(const EstimateState& state, Sign sign) {
  const AdviceFlags& f = state.adviceFlags;
  std::vector<std::string_view> needs;
  switch (sign) {
    case Sign::Weight:
      // Flags set by the answers stay unlisted until the excess reaches 6 pounds, the same step at
      // which scoreWeight starts adding points.
      if (state.excessWeight <= 5) break;
      addIf(needs, isSet(f.exerciseForWeight), "Exercise");
      addIf(needs, isSet(f.lessSugarForWeight), "Less sugar");
      addIf(needs, isSet(f.lessFatForWeight), "Less fat");
      addIf(needs, isSet(f.lessStarchesForWeight), "Less starches");
      break;
    case Sign::Pulse:
      if (!highPulse(state)) break;
      addIf(needs, isSet(f.aerobicForPulse), "Aerobic exercise");
      addIf(needs, isSet(f.noSmokingForPulse), "No smoking");
      addIf(needs, state.excessWeight > 25, "Less calories");
      break;
    case Sign::Cholesterol:
      if (!highCholesterol(state)) break;
      // Once smoking or lack of exercise has made the sign high, a single poor diet answer is
      // enough to list this.
      addIf(needs, state.dietCount > 0, "Proper foods");
      addIf(needs, isSet(f.exerciseForCholesterol), "Exercise");
      addIf(needs, isSet(f.noSmokingForCholesterol), "No smoking");
      break;
    case Sign::Triglyceride:
      addIf(needs, isSet(f.lessSugarForTriglyceride), "Less sugar");
      addIf(needs, isSet(f.lessAlcoholForTriglyceride), "Less alcohol");
      addIf(needs, isSet(f.lessFatForTriglyceride), "Less fat");
      break;
    case Sign::Flexibility:
      addIf(needs, isSet(f.stretchingForFlexibility), "Stretching exercise");
      break;
  }
  return needs;
}

NeedLines screenNeedLines(Sign sign, const std::vector<std::string_view>& needs) {
  // Three needs without the sign's last one stay on one line: "Exercise; Less sugar; Less fat" is
  // 30 characters and fits.
  const bool wraps = needs.size() >= 3 && needs.back() == lastNeedOf(sign);
  if (!wraps) return {joined(needs, 0, needs.size()), ""};
  if (sign == Sign::Cholesterol || sign == Sign::Triglyceride) return splitLastWord(needs);
  return splitAfter(needs, needs.size() - 1);
}

NeedLines paperNeedLines(Sign sign, const std::vector<std::string_view>& needs) {
  switch (sign) {
    case Sign::Weight:
    case Sign::Triglyceride:
      return splitAfter(needs, 2);
    case Sign::Pulse:
      // "Aerobic exercise" leaves no room for another item on its line.
      if (!needs.empty() && needs.front() == "Aerobic exercise") return splitAfter(needs, 1);
      return splitAfter(needs, needs.size());
    case Sign::Cholesterol:
      if (needs.size() >= 3) return splitLastWord(needs);
      return splitAfter(needs, needs.size());
    case Sign::Flexibility:
      return splitAfter(needs, needs.size());
  }
  return {};
}

}  // namespace kov::estimate
