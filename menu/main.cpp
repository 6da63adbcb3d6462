// vorn: the menu program of the fitness suite.
#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "core/command_options.h"
#include "core/main/terminal_main.h"
#include "menu/command_line.h"
#include "menu/data_folder_choice.h"
#include "menu/menu.h"
#include "reports/pdf_export.h"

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

// No terminal needed: the report goes to FILE as named from here, so the
// data folder is looked up but not entered (nor made).
int exportPdf(const command::ExportPdf& request) {
  const kov::DataFolderChoice choice = kov::chooseDataFolder(kov::DataFolderFacts::fromEnvironment(std::nullopt));
  if (choice.why == kov::DataFolderChoice::Why::NoHome) {
    std::fprintf(stderr, "vorn: there is no data folder: HOME is not set\n");
    return 2;
  }
  return kov::reports::exportPdf(choice.folder, request.member, request.file, std::cerr);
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
  int operator()(const command::ExportPdf& request) const { return exportPdf(request); }
  int operator()(const command::UsageError& error) const {
    std::fprintf(stderr, "vorn: %s\n%s", error.problem.c_str(), command::usage().c_str());
    return 2;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return std::visit(Answer{}, command::parse(arguments));
}
