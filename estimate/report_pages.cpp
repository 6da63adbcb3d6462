#include "estimate/report_pages.h"

#include <array>
#include <string_view>

#include "core/gauge.h"
#include "core/member.h"
#include "estimate/questions.h"
#include "estimate/signs.h"

namespace kov::estimate {
namespace {

const std::string kBlank78(78, ' ');
const std::string kBlank79(79, ' ');

std::vector<std::string> reportTemplate() {
  std::vector<std::string> lines(41);
  // The lines that get no text below still need their blanks, because put writes nothing beyond a
  // line's end: the second line of a sign's need goes into one of them.
  for (std::size_t k = 0; k < lines.size(); ++k) lines[k] = k < 28 ? kBlank78 : kBlank79;
  const auto set = [&lines](int number, std::string_view text) {
    // Replaces the whole line, so the length of the literal, not that of the blank line, limits
    // later writes.
    lines[static_cast<std::size_t>(number - 1)] = text;
  };
  set(1, "              E S T I M A T E D   F I T N E S S   A N A L Y S I S             ");
  set(3, "                            xxxxxx:                                           ");
  set(4, "                               Age:                                           ");
  set(6, "                 Derived From Dialogue Dated:                                 ");
  set(10, "   --------------------------------- RATINGS ---------------------------------");
  set(12, "                    Excellent   1 ---------------------------------------- 100");
  set(14, "                    Good        1 ---------------------------------------- 100");
  set(16, "                    Fair        1 ---------------------------------------- 100");
  set(18, "                    Poor      100 ---------------------------------------- 1  ");
  set(20, "                    Bad       100 ---------------------------------------- 1  ");
  set(25, "   ---------------------------------- SIGNS ----------------------------------");
  set(27, "        Sign          Is      Should Be   Excess              Need            ");
  set(28, "       ------------   ---     ---------   ------    --------------------------");
  set(29, "       Weight                                                                  ");
  set(32, "       Pulse                                -                                  ");
  set(35, "       Cholesterol                          -                                  ");
  set(38, "       Triglyceride                         -                                  ");
  set(41, "       Flexibility                          -                                  ");
  return lines;
}

// Overwrites in place from column `col`; the line never grows.
void put(std::string& line, int col, std::string_view text) {
  const auto from = static_cast<std::size_t>(col - 1);
  // Text that starts past the end is dropped without notice; a column of 0 wraps to a huge offset
  // and ends here too.
  if (from >= line.size()) return;
  // Cuts the text to the room left: in a 79-character line, column 55 leaves 25 cells, so a
  // 30-character text loses its last 5.
  line.replace(from, std::min(text.size(), line.size() - from), text.substr(0, line.size() - from));
}

std::string& lineOf(std::vector<std::string>& lines, int number) {
  // Line numbers count from 1 and are not checked. The reference is good only until the vector
  // grows or shrinks.
  return lines[static_cast<std::size_t>(number - 1)];
}

void fillHeading(std::vector<std::string>& lines, const ReportFacts& facts) {
  std::string& who = lineOf(lines, 3);
  // A blank member type means there is no label, so the name takes the label's place at column 29
  // instead of standing after it at column 37.
  if (facts.memberType != ' ') {
    put(who, 29, shortMemberLabel(facts.memberType));
    put(who, 37, facts.displayName);
  } else {
    put(who, 29, facts.displayName);
  }
  // facts.state is used without a check, so the caller must have set it.
  put(lineOf(lines, 4), 37, std::to_string(facts.state->age));
}

std::string questionPrefix(int number) {
  // Both forms are five characters, " 1.  " and "10.  ", which lines up the question texts and
  // matches the nine blanks before a second line.
  std::string prefix = std::to_string(number) + ".  ";
  return number < 10 ? " " + prefix : prefix;
}

// Returns the template line of the band. The words are compared at four characters, so "bad "
// needs its blank; any word not listed, a blank one included, lands on the Excellent line.
int bandLineNumber(std::string_view ratingWord) {
  if (ratingWord == "good") return 14;
  if (ratingWord == "fair") return 16;
  if (ratingWord == "poor") return 18;
  if (ratingWord == "bad ") return 20;
  return 12;
}

int signLineNumber(Sign sign) {
  // Relies on Sign counting from 0 in the template's order, three lines apart: Weight on 29, Pulse
  // on 32, and so on to Flexibility on 41.
  return 29 + 3 * static_cast<int>(sign);
}

void fillSign(std::vector<std::string>& lines, const EstimateState& state, Sign sign) {
  std::string& line = lineOf(lines, signLineNumber(sign));
  switch (sign) {
    case Sign::Weight:
      put(line, 23, std::to_string(state.weight));
      put(line, 33, "<");
      // One more than the ideal because the column reads "<": an ideal weight of 150 prints as "<
      // 151", so 150 itself is within the limit.
      put(line, 35, std::to_string(state.idealWeight + 1));
      put(line, 44, std::to_string(state.excessWeight));
      break;
    case Sign::Pulse:
      put(line, 23, signVerdict(state, sign));
      put(line, 33, "<");
      put(line, 35, std::to_string(pulseLimit(state.age)));
      break;
    case Sign::Cholesterol:
      put(line, 23, signVerdict(state, sign));
      put(line, 33, "<");
      put(line, 35, "200");
      break;
    case Sign::Triglyceride:
      put(line, 23, signVerdict(state, sign));
      put(line, 33, "< 161");
      break;
    case Sign::Flexibility:
      put(line, 23, signVerdict(state, sign));
      put(line, 33, "Supple");
      break;
  }
  const NeedLines needs = paperNeedLines(sign, signNeeds(state, sign));
  put(line, 53, needs.first);
  if (!needs.second.empty()) put(lineOf(lines, signLineNumber(sign) + 1), 55, needs.second);
}

void addBlankLines(std::vector<std::string>& lines, int count) {
  // A zero or negative count adds nothing.
  for (int k = 0; k < count; ++k) lines.emplace_back();
}

}  // namespace

std::vector<std::string> firstReportPage(const ReportFacts& facts) {
  std::vector<std::string> page = reportTemplate();
  fillHeading(page, facts);
  page.resize(5);
  page.push_back("                       Dialogue Dated: " + facts.reportDate);
  addBlankLines(page, 4);
  page.emplace_back("    Questions:");
  addBlankLines(page, 1);
  const EstimateState& state = *facts.state;
  for (int number = 1; number <= kQuestionCount; ++number) {
    const Question& q = question(number);
    const std::string& answer = state.answerText[static_cast<std::size_t>(number - 1)];
    std::string first = "    " + questionPrefix(number) + std::string(q.line1);
    if (q.twoLines()) {
      page.push_back(first);
      page.push_back("         " + std::string(q.line2) + "  " + answer);
    } else {
      page.push_back(first.append("  ").append(answer));
    }
    addBlankLines(page, 1);
  }
  return page;
}

std::vector<std::string> secondReportPage(const ReportFacts& facts) {
  std::vector<std::string> page = reportTemplate();
  fillHeading(page, facts);
  put(lineOf(page, 6), 47, facts.reportDate);
  std::string& band = lineOf(page, bandLineNumber(facts.state->ratingWord));
  // Sixteen characters from column 4 end at column 19, just before the band's name at column 21.
  put(band, 4, "Your Rating --->");
  // Uses the same profile as the gauge run that produced the level, so the star stands for the
  // level the member saw.
  put(band, reportMarkColumn(facts.gaugeLevel, estimateGaugeProfile()), "*");
  for (const Sign sign : kSigns) fillSign(page, *facts.state, sign);
  return page;
}

ReportMargins reportMargins(std::int16_t topMargin, std::int16_t pageLength) {
  // The fill is what remains of the sheet: a top margin of 6 and a length of 66 leave 60 lines,
  // less those of the page itself. It turns negative when the margin and the page together exceed
  // the length.
  return {topMargin, static_cast<std::int16_t>(pageLength - topMargin - kFirstPageLines), topMargin,
          static_cast<std::int16_t>(pageLength - topMargin - kSecondPageLines)};
}

PrintJob estimateReportJob(const ReportFacts& facts, const ReportMargins& margins) {
  PrintJob job;
  const auto addPage = [&job](int top, const std::vector<std::string>& page, int fill) {
    addBlankLines(job.lines, top);
    job.lines.insert(job.lines.end(), page.begin(), page.end());
    addBlankLines(job.lines, fill);  // none when the page already runs long
  };
  // The first page's fill has to complete its sheet, since the second page follows in the same
  // list of lines with no other separator.
  addPage(margins.topMargin1, firstReportPage(facts), margins.fill1);
  addPage(margins.topMargin2, secondReportPage(facts), margins.fill2);
  return job;
}

}  // namespace kov::estimate
