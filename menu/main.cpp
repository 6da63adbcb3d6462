// vorn: the menu program of the fitness suite.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/command_options.h"
#include "core/fd_stream.h"
#include "core/local_time.h"
#include "core/main/terminal_main.h"
#include "history/suite_backup.h"
#include "history/unit_settings.h"
#include "imports/import_command.h"
#include "menu/command_line.h"
#include "menu/data_folder_choice.h"
#include "menu/menu.h"
#include "platform/errors.h"
#include "platform/mapped_disk.h"
#include "platform/measurement_locale.h"
#include "platform/program_lookup.h"
#include "platform/terminal/terminal_session.h"
#include "reports/csv_export.h"

namespace {

namespace command = kov::menu_command;

int startMenu(const command::StartMenu& request) {
  // Before the data folder is made: without a terminal nothing is done.
  if (const auto missing = kov::terminal::missingTerminal("vorn")) {
    std::fprintf(stderr, "%s\n", missing->c_str());
    return 2;
  }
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

// The data the menu would use, for a command that needs no terminal: the
// folder named before the option, else the menu's own choice; it makes no
// folder. Nothing, with the reason on stderr, when there is none.
std::optional<std::filesystem::path> commandDataFolder(const std::optional<std::filesystem::path>& named) {
  using Why = kov::DataFolderChoice::Why;
  const kov::DataFolderChoice choice = kov::chooseDataFolder(kov::DataFolderFacts::fromEnvironment(named));
  if (choice.why == Why::NoHome) {
    std::fprintf(stderr,
                 "vorn: no data folder: HOME is not set; start it in the folder that holds kov.db2\n");
    return std::nullopt;
  }
  try {
    // From the program disk the data lie on drive B.
    kov::MappedDisk disk(kov::MappedDisk::fromEnvironment());
    return choice.why == Why::DriveA ? disk.resolve("b:\\kov.db2").parent_path() : choice.folder;
  } catch (const kov::SuiteError& failure) {
    std::fprintf(stderr, "vorn: %s\n", failure.fullText().c_str());
    return std::nullopt;
  }
}

// The units of an export: --units when given, else the data folder's
// choice (the locale's way of measuring for what it leaves out); a
// settings file that cannot be used is said, and the export goes on.
kov::history::DisplayUnits exportUnits(const std::filesystem::path& folder,
                                       const std::optional<kov::history::UnitSystem>& asked) {
  using kov::history::UnitSystem;
  if (asked) return kov::history::DisplayUnits::of(*asked);
  const auto read = kov::history::readSuiteSettings(
      folder, kov::localeMeasuresMetric() ? UnitSystem::Metric : UnitSystem::Us);
  if (!read.problem.empty()) std::fprintf(stderr, "vorn: %s\n", read.problem.c_str());
  return read.settings.units;
}

int exportCsv(const command::ExportCsv& request) {
  const auto folder = commandDataFolder(request.folder);
  if (!folder) return 2;
  // Today is read once: the period's days are those of the moment it is asked.
  const kov::history::DisplayUnits units = exportUnits(*folder, request.units);
  kov::FdStream out(STDOUT_FILENO);
  kov::FdStream err(STDERR_FILENO);
  return kov::reports::exportCsv(*folder, request.member, request.file, out, err,
                                 request.period.on(kov::localDate()), units);
}

// The report goes to FILE as named from here: the folder is not entered.
// The PDF maker, a program of its own, takes vorn's place for it.
int exportPdf(const command::ExportPdf& request) {
  const auto folder = commandDataFolder(request.folder);
  if (!folder) return 2;
  const auto maker = kov::findPdfMaker();
  if (!maker) {
    std::fprintf(stderr,
                 "vorn: the report is not written: kov-pdf, the PDF maker, is not beside vorn "
                 "(or the suite was built without it)\n");
    return 2;
  }
  const std::string member = std::to_string(request.member);
  const std::string period = request.period.on(kov::localDate()).argument();
  const std::string units = kov::history::unitsArgument(exportUnits(*folder, request.units));
  std::vector<char*> argv = {const_cast<char*>(maker->c_str()),       const_cast<char*>("export"),
                             const_cast<char*>(folder->c_str()),      const_cast<char*>(member.c_str()),
                             const_cast<char*>(request.file.c_str()), const_cast<char*>(period.c_str()),
                             const_cast<char*>(units.c_str()),        nullptr};
  ::execv(argv[0], argv.data());
  std::fprintf(stderr, "vorn: the report is not written: %s: %s\n", maker->c_str(), std::strerror(errno));
  return 2;
}

int importFile(const command::Import& request) {
  const auto folder = commandDataFolder(request.folder);
  if (!folder) return 2;
  kov::imports::ImportCommand import{request.file, request.member, request.format,
                                     {},           request.dryRun, request.replace};
  for (const auto& [column, target] : request.mappings) import.read.mappings.push_back({column, target});
  import.read.dateFormat = request.dateFormat;
  kov::FdStream out(STDOUT_FILENO);
  kov::FdStream err(STDERR_FILENO);
  return kov::imports::runImport(*folder, import, out, err, ::isatty(STDERR_FILENO) != 0);
}

int backUp(const command::Backup& request) {
  const auto folder = commandDataFolder(request.folder);
  if (!folder) return 2;
  if (const auto problem = kov::history::backUpDataFolder(*folder, request.file)) {
    std::fprintf(stderr, "vorn: %s\n", problem->c_str());
    return 2;
  }
  return 0;
}

int restore(const command::Restore& request) {
  if (const auto problem = kov::history::restoreDataFolder(request.file, request.into)) {
    std::fprintf(stderr, "vorn: %s\n", problem->c_str());
    return 2;
  }
  return 0;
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
  int operator()(const command::ExportCsv& request) const { return exportCsv(request); }
  int operator()(const command::ExportPdf& request) const { return exportPdf(request); }
  int operator()(const command::Import& request) const { return importFile(request); }
  int operator()(const command::Backup& request) const { return backUp(request); }
  int operator()(const command::Restore& request) const { return restore(request); }
  int operator()(const command::UsageError& error) const {
    std::fprintf(stderr, "vorn: %s\n%s", error.problem.c_str(), command::usage().c_str());
    return 2;
  }
};

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return std::visit(Answer{}, command::parse(arguments));
  } catch (const std::exception& failure) {
    // Before the terminal starts (the data folder's checks) or after it
    // is restored: a failure still ends in words and status 2, not an abort.
    std::fprintf(stderr, "vorn: %s\n", failure.what());
    return 2;
  }
}
