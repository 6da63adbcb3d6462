/*
 * Hands the program's name, description and flow to suiteMain, whose result becomes the exit code.
 */
#include "analysis/analysis_flow.h"
#include "core/main/terminal_main.h"

int main(int argc, char** argv) {
  return kov::suiteMain(argc, argv, {"vor6ovl", "The precise fitness analysis of one vital signs log entry."},
                        kov::Program::Analysis, kov::analysis::runAnalysisProgram);
}
