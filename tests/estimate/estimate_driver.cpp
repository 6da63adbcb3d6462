/*
 * Prepares a headless machine for the estimate program and runs it there. The write functions put
 * the data files in place, the typing functions queue keys, and runEstimate starts the program,
 * which then reads both. Everything must therefore be written and queued before the run, and the
 * key functions called in the order of the screens: form, answers, choice.
 */
#include "tests/estimate/estimate_driver.h"

#include "core/program.h"
#include "estimate/estimate_flow.h"
#include "platform/keys.h"

namespace kov::estimate::test {

using headless::HeadlessMachine;

void writeEstimateFiles(HeadlessMachine& hm, const std::string& scheme, const std::string& sound,
                        const kov::test::Member& member) {
  kov::test::writeMembers(hm, {kov::test::makeRecord(member)});
  kov::test::writeHandoffFile(hm, kov::test::handoffFor("e", 1, 0, "Not Shown"));
  kov::test::writeSettingsFile(hm, scheme, sound);
}

void writeGuestFiles(HeadlessMachine& hm, const std::string& person) {
  kov::test::writeHandoffFile(hm, kov::test::handoffFor("e", 0, 0, person));
  kov::test::writeSettingsFile(hm, "1", "0");
}

headless::RunResult runEstimate(HeadlessMachine& hm) {
  return hm.run([](Machine& m) { return runSuiteProgram(m, Program::Estimate, runEstimateProgram).status; });
}

namespace {
void typeField(HeadlessMachine& hm, int value, int width) {
  const std::string digits = std::to_string(value);
  hm.keyboard.type(digits);
  // A full field moves on by itself, so an extra Tab would skip the next one: 35 in Age needs Tab,
  // 10 in Inches does not.
  if (static_cast<int>(digits.size()) < width) hm.keyboard.press(keys::Tab);
}
}  // namespace

void typeForm(HeadlessMachine& hm, int age, int feet, int inches, int weight, bool female) {
  typeField(hm, age, 3);
  typeField(hm, feet, 1);
  typeField(hm, inches, 2);
  typeField(hm, weight, 3);
  if (female) hm.keyboard.press(keys::Down);
  hm.keyboard.press(keys::Enter);
}

void typeAnswers(HeadlessMachine& hm, const Answers& answers) {
  for (const std::string& answer : answers) {
    hm.keyboard.type(answer);
    hm.keyboard.press(keys::Enter);
  }
}

void choosePerform(HeadlessMachine& hm) {
  // The mark starts on Review, so one Down reaches Perform.
  hm.keyboard.press(keys::Down);
  hm.keyboard.press(keys::Enter);
}

void typeWorkedExample(HeadlessMachine& hm) {
  typeForm(hm, 35, 5, 10, 180);
  typeAnswers(hm, kWorkedExampleAnswers);
  choosePerform(hm);
}

}  // namespace kov::estimate::test
