#pragma once
// vorn's command line: what was asked for, before anything runs. Each way
// of calling vorn is one request; main() carries it out.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "history/period.h"
#include "history/units.h"

namespace kov::menu_command {

// The period an export was asked for: --last 90d, or --from and --to (either
// alone leaves that end open); none of them, the whole history.
struct PeriodAsked {
  std::optional<history::PeriodLength> last;
  std::optional<std::chrono::year_month_day> from;
  std::optional<std::chrono::year_month_day> to;
  // The period as it stands on `today`.
  history::Period on(std::chrono::year_month_day today) const;
  bool operator==(const PeriodAsked&) const = default;
};

// The menu, in `folder` when one was named (else the usual data folder).
struct StartMenu {
  std::optional<std::filesystem::path> folder;
  bool operator==(const StartMenu&) const = default;
};
struct ShowHelp {
  bool operator==(const ShowHelp&) const = default;
};
struct ShowVersion {
  bool operator==(const ShowVersion&) const = default;
};
// vorn --export-csv N [FILE] [PERIOD] [--units us|metric]: member N's
// history as CSV, to FILE or to standard output; no terminal needed.
struct ExportCsv {
  int member = 0;
  std::optional<std::filesystem::path> file;
  std::optional<std::filesystem::path> folder;  // vorn FOLDER --export-csv ...
  PeriodAsked period;
  // --units: every sign in these; without it, the data folder's choice.
  std::optional<history::UnitSystem> units;
  bool operator==(const ExportCsv&) const = default;
};
// The history report of member `member` as the PDF `file`.
struct ExportPdf {
  int member = 0;
  std::filesystem::path file;
  std::optional<std::filesystem::path> folder;
  PeriodAsked period;
  std::optional<history::UnitSystem> units;
  bool operator==(const ExportPdf&) const = default;
};
// vorn --import FILE --member N [--dry-run] [--replace] [--format NAME]
// [--map COLUMN=SIGN]... [--date-format F]: readings from FILE into member
// N's history.
struct Import {
  std::filesystem::path file;
  int member = 0;
  bool dryRun = false;
  bool replace = false;
  std::string format;  // empty: told from the file
  std::vector<std::pair<std::string, std::string>> mappings;
  std::optional<std::string> dateFormat;
  std::optional<std::filesystem::path> folder;
  bool operator==(const Import&) const = default;
};
// vorn --backup FILE: the data folder's members, settings and history in
// one new file.
struct Backup {
  std::filesystem::path file;
  std::optional<std::filesystem::path> folder;  // vorn FOLDER --backup FILE
  bool operator==(const Backup&) const = default;
};
// vorn --restore FILE FOLDER: a backup put into an empty or new folder.
struct Restore {
  std::filesystem::path file;
  std::filesystem::path into;
  bool operator==(const Restore&) const = default;
};
// Asked wrongly: `problem` and the usage go to stderr, and vorn ends with 2.
struct UsageError {
  std::string problem;
  bool operator==(const UsageError&) const = default;
};

// A request that runs without the terminal (an export, say) is one more
// struct here and one row of the option table in command_line.cpp.
using Request =
    std::variant<StartMenu, ShowHelp, ShowVersion, ExportCsv, ExportPdf, Import, Backup, Restore, UsageError>;

// `arguments` without the program's own name.
Request parse(std::span<const std::string_view> arguments);

// "Usage: vorn [FOLDER]" and a line for each option, each ending in a line end.
std::string usage();
// What --help prints.
std::string help();

// A member's record number given as an operand: 1 to 32767, digits only.
std::optional<int> memberNumber(std::string_view operand);

}  // namespace kov::menu_command
