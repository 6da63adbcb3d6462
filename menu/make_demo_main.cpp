// kov-make-demo FOLDER: fills a data folder for trying the suite out.
#include <cstdio>
#include <string>

#include "menu/demo_folder.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).starts_with("-")) {
    std::fprintf(
        stderr,
        "Usage: kov-make-demo FOLDER\nMakes a data folder with sample members for the fitness suite.\n");
    return 2;
  }
  try {
    if (kov::makeDemoFolder(argv[1]) == kov::DemoResult::AlreadyThere) {
      std::printf("%s already holds kov.db2; left as it is.\n", argv[1]);
    } else {
      std::printf("Made the demonstration data in %s.\n", argv[1]);
    }
  } catch (const kov::SuiteError& error) {
    std::fprintf(stderr, "kov-make-demo: %s\n", error.fullText().c_str());
    return 2;
  }
  return 0;
}
