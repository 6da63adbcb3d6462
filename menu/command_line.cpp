#include "menu/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "history/calendar_day.h"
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

// The options an export takes after its member's number.
constexpr std::string_view kUnitsOption = "--units";
constexpr std::array<std::string_view, 3> kPeriodOptions = {"--last", "--from", "--to"};

bool isPeriodOption(std::string_view name) {
  return std::ranges::find(kPeriodOptions, name) != kPeriodOptions.end();
}

std::string notAMember(std::string_view operand) {
  return "a member's number is 1 to 32767, not '" + std::string(operand) + "'";
}

// One option of a period and its value into `period`.
std::optional<std::string> takePeriodOption(std::string_view name, const std::string& value,
                                            PeriodAsked& period) {
  if (name == "--last") {
    if (period.last) return "--last is given twice";
    period.last = history::periodLengthOf(value);
    if (period.last) return std::nullopt;
    return "--last takes a number of days or months, such as 30d, 90d or 12m (up to " +
           std::to_string(history::kLongestDays) + "d or " + std::to_string(history::kLongestMonths) +
           "m), not '" + value + "'";
  }
  auto& end = name == "--from" ? period.from : period.to;
  if (end) return std::string(name) + " is given twice";
  end = history::calendarDay(value);
  if (!end) return std::string(name) + " takes a calendar date as YYYY-MM-DD, not '" + value + "'";
  return std::nullopt;
}

// The options of a period after an export's operands (from `at` on).
std::optional<std::string> takePeriod(std::string_view option, Operands operands, std::size_t at,
                                      PeriodAsked& period) {
  for (; at < operands.size(); ++at) {
    const std::string_view name = operands[at];
    if (!isPeriodOption(name)) return std::string(option) + " does not take '" + std::string(name) + "'";
    if (++at == operands.size() || operands[at].empty()) return std::string(name) + " needs a value after it";
    if (auto problem = takePeriodOption(name, std::string(operands[at]), period)) return problem;
  }
  if (period.last && (period.from || period.to)) return "--last and --from or --to do not go together";
  if (period.from && period.to && *period.from > *period.to)
    return "--from " + history::isoText(*period.from) + " comes after --to " + history::isoText(*period.to);
  return std::nullopt;
}

// Whether the operand after the member is the file: the period's options
// come after it.
bool fileAt(Operands operands, std::size_t at) {
  return at < operands.size() && !operands[at].starts_with("--");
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
    if (at == 0 || operands[at] != kUnitsOption) {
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
  const std::optional<int> member = memberNumber(operands[0]);
  if (!member) return UsageError{notAMember(operands[0])};
  ExportCsv request{*member, std::nullopt};
  request.units = taken.units;
  std::size_t at = 1;
  if (fileAt(operands, at)) {
    if (operands[at].empty()) return UsageError{"the CSV file's name is empty"};
    request.file = std::filesystem::path(std::string(operands[at++]));
  }
  if (const auto problem = takePeriod("--export-csv", operands, at, request.period))
    return UsageError{*problem};
  return request;
}

Request exportPdf(Operands all) {
  const UnitsTaken taken = takeUnits(all);
  if (taken.problem) return UsageError{*taken.problem};
  const Operands operands = taken.rest;
  const auto member = memberNumber(operands[0]);
  if (!member) return UsageError{notAMember(operands[0])};
  if (operands.size() < 2 || (!operands[1].empty() && !fileAt(operands, 1)))
    return UsageError{"use it as --export-pdf N FILE [PERIOD]"};
  if (operands[1].empty()) return UsageError{"the PDF file's name is empty"};
  ExportPdf request{*member, std::filesystem::path(std::string(operands[1]))};
  request.units = taken.units;
  if (const auto problem = takePeriod("--export-pdf", operands, 2, request.period))
    return UsageError{*problem};
  return request;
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
    {"--export-csv", 0, "N [FILE] [PERIOD]", 1, 10, "member N's readings as CSV, FILE or stdout", exportCsv,
     true},
    {"--export-pdf", 0, "N FILE [PERIOD]", 2, 10, "member N's history report as PDF in FILE", exportPdf,
     true},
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

// An export's own option (its units or period) given before the export,
// where it reads as a second folder or an option of its own.
std::optional<std::string> misplacedExportOption(std::string_view operand) {
  if (operand != kUnitsOption && !isPeriodOption(operand)) return std::nullopt;
  const std::string name(operand);
  return name + " goes after the export and its member: --export-csv N ... " + name + " VALUE";
}

std::string shownArguments(const Option& option) {
  std::string shown(option.longName);
  if (!option.operands.empty()) shown += " " + std::string(option.operands);
  return shown;
}

Request startIn(Operands operands) {
  if (operands.empty()) return StartMenu{};
  if (operands.size() > 1) {
    if (auto misplaced = misplacedExportOption(operands[1])) return UsageError{std::move(*misplaced)};
    return UsageError{"one data folder at most, not '" + std::string(operands[1]) + "' too"};
  }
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
  if (option == nullptr) {
    if (auto misplaced = misplacedExportOption(first)) return UsageError{std::move(*misplaced)};
    return UsageError{"unknown option '" + std::string(first) + "'"};
  }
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

// One option of the help: its purpose in the column of all the others,
// on a line of its own under names too long to leave room beside them.
std::string optionLine(const std::string& names, std::string_view purpose) {
  constexpr std::size_t kPurposeColumn = 22;
  const std::string purposeText = std::string(purpose) + "\n";
  if (names.size() + 2 > kPurposeColumn) return names + "\n" + std::string(kPurposeColumn, ' ') + purposeText;
  return names + std::string(kPurposeColumn - names.size(), ' ') + purposeText;
}

std::string help() {
  std::string text = usage();
  text +=
      "\n"
      "The menu of the fitness suite: the members, the estimated fitness analysis\n"
      "(estimate), the vital signs log (vitallog), the precise fitness analysis\n"
      "(vor6ovl) and the display settings.\n"
      "\n"
      "H on the main menu opens the chosen member's History screen: the readings\n"
      "kept from the log and imported, with their blood pressure categories; T\n"
      "shows their trends, I imports a file, E exports them as CSV and R as a PDF\n"
      "report into the data folder; --export-csv and --export-pdf do the same\n"
      "without the menu.\n"
      "\n"
      "The data folder is FOLDER when one is named (made when missing); else the\n"
      "current folder when it holds kov.db2 or kov.cnf; else\n"
      "$XDG_DATA_HOME/fitness-suite (~/.local/share/fitness-suite when XDG_DATA_HOME\n"
      "is not set), made on first use and readable by you alone. The menu works in\n"
      "that folder and starts the programs there.\n"
      "\n"
      "Options:\n";
  for (const Option& option : kOptions) {
    const std::string names = option.shortName != 0 ? std::string("  -") + option.shortName + ", " : "      ";
    text += optionLine(names + shownArguments(option), option.purpose);
  }
  text += optionLine("  --", "end of the options: the next word is the folder") +
          "\n"
          "PERIOD, for the exports: --last 30d, 90d, 12m... (the days or months up to\n"
          "today), or --from YYYY-MM-DD and --to YYYY-MM-DD (both days in; either alone\n"
          "leaves that end open). Without it, the whole history.\n"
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

history::Period PeriodAsked::on(std::chrono::year_month_day today) const {
  if (last) return history::Period::last(*last, today);
  // The parse refused a --from after --to.
  return history::Period::between(from, to).value_or(history::Period());
}

std::optional<int> memberNumber(std::string_view operand) {
  int number = 0;
  const char* end = operand.data() + operand.size();
  // from_chars would read a minus sign, so the first character must be a digit. Leading zeros
  // pass: "007" is member 7.
  if (operand.empty() || operand.front() < '0' || operand.front() > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(operand.data(), end, number);
  // `stop` short of the end catches "12x", the range catches "0" and "40000", and `error` catches
  // digits too many for an int.
  if (error != std::errc{} || stop != end || number < 1 || number > 32767) return std::nullopt;
  return number;
}

}  // namespace kov::menu_command
