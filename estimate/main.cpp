/*
 * Hands the estimate's name, description and flow to suiteMain and returns its result as the exit
 * status.
 */
#include "core/main/terminal_main.h"
#include "estimate/estimate_flow.h"

int main(int argc, char** argv) {
  return kov::suiteMain(argc, argv, {"estimate", "Estimated fitness rating from a lifestyle questionnaire."},
                        kov::Program::Estimate, kov::estimate::runEstimateProgram);
}
