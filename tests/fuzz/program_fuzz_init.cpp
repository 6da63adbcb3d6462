// The fuzzer's own set-up for the targets that run a whole program.
#include <cstdint>

#include "tests/fuzz/program_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kov::fuzz::useFoldersInMemory();
  return 0;
}
