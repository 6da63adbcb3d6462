#pragma once
// Drives the estimate program on the headless machine: its data files, the
// keys of the form, the answers and the choice, and the run itself.
#include <array>
#include <string>

#include "estimate/estimate_state.h"
#include "platform/headless/headless_machine.h"
#include "tests/support/suite_files.h"

namespace kov::estimate::test {

using Answers = std::array<std::string, kQuestionCount>;

// The man of 5 feet 10 inches and 180 pounds whose score is 29.
inline const Answers kWorkedExampleAnswers = {"Moderate", "yes", "no",  "yes", "no",  "No", "yes",   "no",
                                              "yes",      "yes", "yes", "no",  "yes", "no", "Light", "yes"};

// kov.ovl for record 1 in mode "e", kov.db2 with `member`, kov.cnf with the
// scheme and sound.
void writeEstimateFiles(headless::HeadlessMachine& hm, const std::string& scheme = "1",
                        const std::string& sound = "0", const kov::test::Member& member = {});
// kov.ovl for someone without a record: mode "e", record 0, `person`.
void writeGuestFiles(headless::HeadlessMachine& hm, const std::string& person);

// The estimate program from start-up to its end.
headless::RunResult runEstimate(headless::HeadlessMachine& hm);

// The four fields from blank: each value typed, then Tab unless it filled
// its field; then Down for a woman and Enter in the selector.
void typeForm(headless::HeadlessMachine& hm, int age, int feet, int inches, int weight, bool female = false);
// Each answer typed and submitted with Enter.
void typeAnswers(headless::HeadlessMachine& hm, const Answers& answers);
// At the Review/Perform choice.
void choosePerform(headless::HeadlessMachine& hm);

// The worked example as far as the results screen.
void typeWorkedExample(headless::HeadlessMachine& hm);

}  // namespace kov::estimate::test
