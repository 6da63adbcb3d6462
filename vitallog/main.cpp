// vitallog: the member's vital signs log, and the choice of the entry that
// the precise analysis uses.
#include "core/main/terminal_main.h"
#include "vitallog/vitallog_flow.h"

int main(int argc, char** argv) {
  return kov::suiteMain(argc, argv,
                        {"vitallog", "The vital signs log: nine dated entries of the member's vital signs."},
                        kov::Program::VitalLog, kov::runVitalLog);
}
