#include "menu/command_line.h"

#include <algorithm>
#include <charconv>

#include "imports/format.h"

namespace kov::menu_command {
namespace {

using Operands = std::span<const std::string_view>;

// An option stands first on the line and takes `minOperands` to
// `maxOperands` operands after it, which `build` turns into its request.
struct Option {
  std::string_view longName;  // "--help"
  char shortName;             // 'h', or 0 for none
  std::string_view operands;  // as the usage shows them: "N [FILE]"
  std::size_t minOperands;
  std::size_t maxOperands;
  std::string_view purpose;  // one line of --help
  Request (*build)(Operands operands);
  bool takesFolder = false;  // may follow a data folder: vorn FOLDER --export-csv 1
};

// The names --format takes, each from the importer's own table, in lines
// of at most 78 characters.
std::string formatNames() {
  std::string names = "Formats:";
  std::size_t lineStart = 0;
  for (const imports::Format& format : imports::formats()) {
    const std::string name = format.name + (&format == &imports::formats().back() ? ".\n" : ",");
    if (names.size() - lineStart + 1 + name.size() > 78) {
      names += "\n";
      lineStart = names.size();
    } else {
      names += " ";
    }
    names += name;
  }
  return names;
}

std::string notAMember(std::string_view operand) {
  return "a member's number is 1 to 32767, not '" + std::string(operand) + "'";
}

// An export's operands without "--units us|metric", which may stand
// anywhere after the member's number, and the units it names.
struct UnitsTaken {
  std::vector<std::string_view> rest;
  std::optional<history::UnitSystem> units;
  std::optional<std::string> problem;
};
UnitsTaken takeUnits(Operands operands) {
  UnitsTaken taken;
  for (std::size_t at = 0; at < operands.size(); ++at) {
    if (at == 0 || operands[at] != "--units") {
      taken.rest.push_back(operands[at]);
      continue;
    }
    const std::string_view value = ++at < operands.size() ? operands[at] : "";
    if (value != "us" && value != "metric") {
      taken.problem = "--units takes us or metric, not '" + std::string(value) + "'";
      return taken;
    }
    taken.units = value == "us" ? history::UnitSystem::Us : history::UnitSystem::Metric;
  }
  return taken;
}

Request exportCsv(Operands all) {
  const UnitsTaken taken = takeUnits(all);
  if (taken.problem) return UsageError{*taken.problem};
  const Operands operands = taken.rest;
  if (operands.size() > 2) return UsageError{"use it as --export-csv N [FILE]"};
  const std::optional<int> member = memberNumber(operands[0]);
  if (!member) return UsageError{notAMember(operands[0])};
  if (operands.size() == 1) return ExportCsv{*member, std::nullopt, std::nullopt, taken.units};
  if (operands[1].empty()) return UsageError{"the CSV file's name is empty"};
  return ExportCsv{*member, std::filesystem::path(std::string(operands[1])), std::nullopt, taken.units};
}

Request exportPdf(Operands all) {
  const UnitsTaken taken = takeUnits(all);
  if (taken.problem) return UsageError{*taken.problem};
  const Operands operands = taken.rest;
  if (operands.size() != 2) return UsageError{"use it as --export-pdf N FILE"};
  const auto member = memberNumber(operands[0]);
  if (!member) return UsageError{notAMember(operands[0])};
  if (operands[1].empty()) return UsageError{"the PDF file's name is empty"};
  return ExportPdf{*member, std::filesystem::path(std::string(operands[1])), std::nullopt, taken.units};
}

// One of --import's settings and what follows it; false when it is none.
std::optional<std::string> takeImportSetting(Import& request, Operands operands, std::size_t& at) {
  const std::string_view name = operands[at];
  if (name == "--dry-run") {
    request.dryRun = true;
    return std::nullopt;
  }
  if (name == "--replace") {
    request.replace = true;
    return std::nullopt;
  }
  if (name != "--member" && name != "--format" && name != "--map" && name != "--date-format")
    return "--import does not take '" + std::string(name) + "'";
  if (++at == operands.size() || operands[at].empty()) return std::string(name) + " needs a value after it";
  const std::string value(operands[at]);
  if (name == "--member") {
    const std::optional<int> member = memberNumber(value);
    if (!member) return notAMember(value);
    request.member = *member;
  } else if (name == "--format") {
    request.format = value;
  } else if (name == "--date-format") {
    request.dateFormat = value;
  } else {
    const std::size_t equals = value.find('=');
    if (equals == 0 || equals == std::string::npos || equals + 1 == value.size())
      return "--map takes COLUMN=SIGN, not '" + value + "'";
    request.mappings.emplace_back(value.substr(0, equals), value.substr(equals + 1));
  }
  return std::nullopt;
}

Request importFile(Operands operands) {
  if (operands[0].empty() || operands[0].starts_with("--"))
    return UsageError{"use it as --import FILE --member N"};
  Import request{std::filesystem::path(std::string(operands[0]))};
  for (std::size_t at = 1; at < operands.size(); ++at) {
    if (const std::optional<std::string> problem = takeImportSetting(request, operands, at))
      return UsageError{*problem};
  }
  if (request.member == 0) return UsageError{"--import needs --member N: whose readings they are"};
  return request;
}

Request backup(Operands operands) {
  if (operands[0].empty()) return UsageError{"the backup file's name is empty"};
  return Backup{std::filesystem::path(std::string(operands[0])), std::nullopt};
}

Request restore(Operands operands) {
  if (operands[0].empty()) return UsageError{"the backup file's name is empty"};
  if (operands[1].empty()) return UsageError{"the folder's name is empty"};
  return Restore{std::filesystem::path(std::string(operands[0])),
                 std::filesystem::path(std::string(operands[1]))};
}

const Option kOptions[] = {
    {"--help", 'h', "", 0, 0, "show this help", [](Operands) -> Request { return ShowHelp{}; }},
    {"--version", 'V', "", 0, 0, "show the version", [](Operands) -> Request { return ShowVersion{}; }},
    {"--export-csv", 0, "N [FILE]", 1, 4, "member N's readings as CSV, to FILE or stdout", exportCsv, true},
    {"--export-pdf", 0, "N FILE", 2, 4, "write member N's history report to FILE (PDF)", exportPdf, true},
    {"--import", 0, "FILE --member N [...]", 3, 16, "readings from FILE into member N's history", importFile,
     true},
    {"--backup", 0, "FILE", 1, 1, "members, settings and history in one new FILE", backup, true},
    {"--restore", 0, "FILE FOLDER", 2, 2, "put the backup FILE into an empty or new FOLDER", restore},
};

const Option* findOption(std::string_view argument) {
  for (const Option& option : kOptions) {
    if (argument == option.longName) return &option;
    if (option.shortName != 0 && argument.size() == 2 && argument[0] == '-' &&
        argument[1] == option.shortName)
      return &option;
  }
  return nullptr;
}

std::string shownArguments(const Option& option) {
  std::string shown(option.longName);
  if (!option.operands.empty()) shown += " " + std::string(option.operands);
  return shown;
}

Request startIn(Operands operands) {
  if (operands.empty()) return StartMenu{};
  if (operands.size() > 1)
    return UsageError{"one data folder at most, not '" + std::string(operands[1]) + "' too"};
  if (operands[0].empty()) return UsageError{"the data folder's name is empty"};
  return StartMenu{std::filesystem::path(std::string(operands[0]))};
}

Request withFolder(Request request, std::string_view folder) {
  if (folder.empty()) return UsageError{"the data folder's name is empty"};
  std::visit(
      [&](auto& r) {
        if constexpr (requires { r.folder; }) r.folder = std::filesystem::path(std::string(folder));
      },
      request);
  return request;
}

Request parseOption(Operands arguments) {
  const std::string_view first = arguments[0];
  const Option* option = findOption(first);
  if (option == nullptr) return UsageError{"unknown option '" + std::string(first) + "'"};
  const Operands operands = arguments.subspan(1);
  if (operands.size() < option->minOperands || operands.size() > option->maxOperands) {
    if (option->maxOperands == 0)
      return UsageError{std::string(option->longName) + " takes nothing beside it"};
    return UsageError{"use it as " + shownArguments(*option)};
  }
  return option->build(operands);
}

}  // namespace

Request parse(Operands arguments) {
  if (arguments.empty()) return StartMenu{};
  const std::string_view first = arguments[0];
  // "--" ends the options, so that a folder may be called "-x".
  if (first == "--") return startIn(arguments.subspan(1));
  if (!first.starts_with("-")) {
    const Option* option = arguments.size() > 1 ? findOption(arguments[1]) : nullptr;
    if (option != nullptr && option->takesFolder) return withFolder(parseOption(arguments.subspan(1)), first);
    return startIn(arguments);
  }
  return parseOption(arguments);
}

std::string usage() {
  std::string text = "Usage: vorn [FOLDER]\n";
  for (const Option& option : kOptions)
    text +=
        std::string("       vorn ") + (option.takesFolder ? "[FOLDER] " : "") + shownArguments(option) + "\n";
  return text;
}

std::string help() {
  std::string text = usage();
  text +=
      "\n"
      "The menu of the fitness suite: the members, the estimated fitness analysis\n"
      "(estimate), the vital signs log (vitallog), the precise fitness analysis\n"
      "(vor6ovl) and the display settings.\n"
      "\n"
      "The data folder is FOLDER when one is named (made when missing); else the\n"
      "current folder when it holds kov.db2 or kov.cnf; else\n"
      "$XDG_DATA_HOME/fitness-suite (~/.local/share/fitness-suite when XDG_DATA_HOME\n"
      "is not set), made on first use and readable by you alone. The menu works in\n"
      "that folder and starts the programs there.\n"
      "\n"
      "Options:\n";
  for (const Option& option : kOptions) {
    std::string names = option.shortName != 0 ? std::string("  -") + option.shortName + ", " : "      ";
    names += shownArguments(option);
    names.resize(std::max<std::size_t>(names.size() + 2, 22), ' ');
    text += names + std::string(option.purpose) + "\n";
  }
  text +=
      "  --                  end of the options: the next word is the folder\n"
      "\n"
      "--import takes: --member N (whose readings), --dry-run (show what would\n"
      "happen, write nothing), --replace (a reading already kept takes the file's\n"
      "values), --format NAME (one of the formats below), --map COLUMN=SIGN (the\n"
      "column holds age, weight, pulse, systolic, diastolic, cholesterol,\n"
      "triglyceride, date, time, datetime or note), and --date-format F (%Y %m %d\n"
      "%H %M %S %b, or epoch-ms). It exits with 0 when every row went in or was\n"
      "known, 1 when some were rejected.\n"
      "\n"
      "--export-csv and --export-pdf take --units us (lb, mg/dL) or metric (kg,\n"
      "mmol/L); without it they show the units chosen on the Settings screen.\n" +
      formatNames() +
      "\n"
      "Settings: KOV_PRINTER, KOV_PAPER, KOV_DRIVE_A, KOV_DRIVE_B, KOV_TIME_SCALE,\n"
      "KOV_AUDIO, XDG_DATA_HOME (see vorn(1)). Exit status: 0 when left from the\n"
      "menu, 2 after a usage error or when a data file or the data folder cannot\n"
      "be used.\n";
  return text;
}

std::optional<int> memberNumber(std::string_view operand) {
  int number = 0;
  const char* end = operand.data() + operand.size();
  if (operand.empty() || operand.front() < '0' || operand.front() > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(operand.data(), end, number);
  if (error != std::errc{} || stop != end || number < 1 || number > 32767) return std::nullopt;
  return number;
}

}  // namespace kov::menu_command
