// kov-make-demo FOLDER: fills a data folder for trying the suite out.
#include <cstdio>
#include <string>

#include "core/command_options.h"
#include "menu/demo_folder.h"
#include "platform/errors.h"

namespace {

constexpr const char* kUsage = "Usage: kov-make-demo FOLDER\n       kov-make-demo --help | --version\n";

// Returns the exit status 2 so that main can report and leave in one statement; a SuiteError ends
// with the same status.
int usageError(const char* problem) {
  std::fprintf(stderr, "kov-make-demo: %s\n%s", problem, kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // argc counts the program's own name, so 2 means exactly one argument, be it a folder or an
  // option.
  if (argc != 2) return usageError(argc < 2 ? "which folder?" : "one folder only");
  const std::string argument = argv[1];
  switch (kov::standardOption(argument)) {
    case kov::StandardOption::Help:
      std::printf(
          "%sMakes a data folder with two sample members whose logs hold dated entries,\n"
          "for trying the fitness suite out: vorn FOLDER then starts the menu on it.\n"
          "A folder that already holds kov.db2 is left as it is.\n",
          kUsage);
      return 0;
    case kov::StandardOption::Version:
      std::printf("%s\n", kov::versionLine("kov-make-demo").c_str());
      return 0;
    case kov::StandardOption::None:
      break;
  }
  if (argument.empty()) return usageError("the folder's name is empty");
  // Tested after the standard options, which start with a dash too. A folder whose name begins
  // with a dash can be given as ./-name.
  if (argument.starts_with("-")) return usageError(("unknown option '" + argument + "'").c_str());
  try {
    // Finding kov.db2 there already is no error: the program says so and ends with 0.
    if (kov::makeDemoFolder(argument) == kov::DemoResult::AlreadyThere) {
      std::printf("%s already holds kov.db2; left as it is.\n", argument.c_str());
    } else {
      std::printf("Made the demonstration data in %s.\n", argument.c_str());
    }
  } catch (const kov::SuiteError& error) {
    std::fprintf(stderr, "kov-make-demo: %s\n", error.fullText().c_str());
    return 2;
  }
  return 0;
}
