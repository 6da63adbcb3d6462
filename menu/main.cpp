// vorn: the menu program of the fitness suite.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

#include "core/command_options.h"
#include "core/main/terminal_main.h"
#include "menu/command_line.h"
#include "menu/data_folder_choice.h"
#include "menu/menu.h"
#include "platform/errors.h"
#include "platform/mapped_disk.h"
#include "reports/csv_export.h"

namespace {

// The folder the menu would use: the current one, or drive B's when it
// runs from drive A.
std::filesystem::path menuDataFolder() {
  kov::MappedDisk disk(kov::MappedDisk::fromEnvironment());
  const std::string prefix = disk.driveLetter() == 'A' ? "b:\\" : "";
  return disk.resolve(prefix + "kov.db2").parent_path();
}

// vorn --export-csv N [FILE]: no terminal needed.
int exportCsvCommand(int argc, char** argv) {
  const std::string_view number = argc > 2 ? argv[2] : "";
  int member = 0;
  const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), member);
  if (argc < 3 || argc > 4 || error != std::errc() || stop != number.data() + number.size()) {
    std::fprintf(stderr, "Usage: vorn --export-csv N [FILE]   (N: the member's number)\n");
    return 2;
  }
  try {
    const std::optional<std::filesystem::path> file =
        argc == 4 ? std::optional<std::filesystem::path>(argv[3]) : std::nullopt;
    return kov::reports::exportCsv(menuDataFolder(), member, file, std::cerr);
  } catch (const kov::SuiteError& failure) {
    std::fprintf(stderr, "vorn: %s\n", failure.fullText().c_str());
    return 2;
  }
}

}  // namespace

namespace {

namespace command = kov::menu_command;

int startMenu(const command::StartMenu& request) {
  const kov::DataFolderChoice choice =
      kov::chooseDataFolder(kov::DataFolderFacts::fromEnvironment(request.folder));
  if (const auto problem = kov::enterDataFolder(choice)) {
    std::fprintf(stderr, "vorn: %s\n", problem->c_str());
    return 2;
  }
  return kov::runOnTerminal("vorn", [](kov::Machine& machine, std::string& message) {
    const kov::ProgramEnd end = kov::runMenu(machine);
    message = end.message;
    return end.status;
  });
}

// Each request of the command line, carried out.
struct Answer {
  int operator()(const command::StartMenu& request) const { return startMenu(request); }
  int operator()(const command::ShowHelp&) const {
    std::fputs(command::help().c_str(), stdout);
    return 0;
  }
  int operator()(const command::ShowVersion&) const {
    std::printf("%s\n", kov::versionLine("vorn").c_str());
    return 0;
  }
  int operator()(const command::UsageError& error) const {
    std::fprintf(stderr, "vorn: %s\n%s", error.problem.c_str(), command::usage().c_str());
    return 2;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--export-csv") return exportCsvCommand(argc, argv);
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return std::visit(Answer{}, command::parse(arguments));
}
