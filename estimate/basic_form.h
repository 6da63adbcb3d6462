#pragma once
// The Basic Information form: age, height in feet and inches, weight, and
// the Male/Female selector, checked when the member presses Enter.
#include <string>

#include "estimate/estimate.h"

namespace kov::estimate {

// Runs the form until it is accepted (true) or the member presses Esc
// (false). The fields start from what they show.
bool runBasicInformationForm(Estimate& estimate);

// The acceptance check's findings: how many of the four tests failed, and
// the names of what is wrong, in order ("Age, Height, Weight").
struct FormFindings {
  int failedTests = 0;
  std::string names;
  bool accepted() const { return failedTests == 0; }
};
FormFindings checkBasicInformation(const EstimateState& state);

// The two 36-character lines the form shows for refused values: the names
// from their tenth character on, and the verb form for the number of tests
// that failed.
std::string refusedNamesLine(const FormFindings& findings);
std::string refusedVerbLine(const FormFindings& findings);

}  // namespace kov::estimate
