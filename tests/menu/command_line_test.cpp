// vorn's command line: each way of calling it and the request it makes.
#include "menu/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "history/calendar_day.h"

namespace kov::menu_command {
namespace {

std::string shown(const Request& request) {
  struct Show {
    std::string operator()(const StartMenu& r) const {
      return r.folder ? "menu in '" + r.folder->string() + "'" : "menu";
    }
    std::string operator()(const ShowHelp&) const { return "help"; }
    std::string operator()(const ShowVersion&) const { return "version"; }
    std::string operator()(const ExportCsv& r) const {
      return "export " + std::to_string(r.member) + (r.file ? " to '" + r.file->string() + "'" : "") +
             over(r.period) + in(r.folder) + units(r.units);
    }
    std::string operator()(const ExportPdf& r) const {
      return "pdf of " + std::to_string(r.member) + " to '" + r.file.string() + "'" + over(r.period) +
             in(r.folder) + units(r.units);
    }
    static std::string units(const std::optional<history::UnitSystem>& system) {
      if (!system) return "";
      return *system == history::UnitSystem::Metric ? " in metric units" : " in US units";
    }
    static std::string over(const PeriodAsked& period) {
      std::string text;
      if (period.last) text += " last " + history::lengthText(*period.last);
      if (period.from) text += " from " + history::isoText(*period.from);
      if (period.to) text += " to " + history::isoText(*period.to);
      return text;
    }
    std::string operator()(const Import& r) const {
      std::string text = "import '" + r.file.string() + "' for " + std::to_string(r.member);
      if (r.dryRun) text += " dry";
      if (r.replace) text += " replacing";
      if (!r.format.empty()) text += " as " + r.format;
      for (const auto& [column, sign] : r.mappings) text += " " + column + "->" + sign;
      if (r.dateFormat) text += " dates " + *r.dateFormat;
      return text + in(r.folder);
    }
    std::string operator()(const Backup& r) const {
      return "backup to '" + r.file.string() + "'" + in(r.folder);
    }
    std::string operator()(const Restore& r) const {
      return "restore '" + r.file.string() + "' into '" + r.into.string() + "'";
    }
    static std::string in(const std::optional<std::filesystem::path>& folder) {
      return folder ? " in '" + folder->string() + "'" : "";
    }
    std::string operator()(const UsageError& r) const { return "usage error: " + r.problem; }
  };
  return std::visit(Show{}, request);
}

TEST(CommandLine, EachWayOfCallingVornMakesItsRequest) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string request;
  } cases[] = {
      {{}, "menu"},
      {{"demo"}, "menu in 'demo'"},
      {{"/data/fit ness"}, "menu in '/data/fit ness'"},
      {{"--", "-odd"}, "menu in '-odd'"},
      {{"--"}, "menu"},
      {{"--help"}, "help"},
      {{"-h"}, "help"},
      {{"--version"}, "version"},
      {{"-V"}, "version"},
      {{"-v"}, "usage error: unknown option '-v'"},
      {{"--hel"}, "usage error: unknown option '--hel'"},
      {{"-hV"}, "usage error: unknown option '-hV'"},
      {{"-"}, "usage error: unknown option '-'"},
      {{"--help", "demo"}, "usage error: --help takes nothing beside it"},
      {{"-V", "-h"}, "usage error: --version takes nothing beside it"},
      {{"demo", "other"}, "usage error: one data folder at most, not 'other' too"},
      {{"demo", "--help"}, "usage error: one data folder at most, not '--help' too"},
      {{"--", "a", "b"}, "usage error: one data folder at most, not 'b' too"},
      {{""}, "usage error: the data folder's name is empty"},
      {{"--export-csv", "3"}, "export 3"},
      {{"--export-csv", "3", "anna.csv"}, "export 3 to 'anna.csv'"},
      {{"--export-csv", "007", "-"}, "export 7 to '-'"},
      {{"--export-csv"}, "usage error: use it as --export-csv N [FILE] [PERIOD]"},
      {{"--export-csv", "1", "a", "b"}, "usage error: --export-csv does not take 'b'"},
      {{"--export-csv", "one"}, "usage error: a member's number is 1 to 32767, not 'one'"},
      {{"--export-csv", "0"}, "usage error: a member's number is 1 to 32767, not '0'"},
      {{"--export-csv", "1", ""}, "usage error: the CSV file's name is empty"},
      // --units anywhere after the member's number.
      {{"--export-csv", "3", "--units", "metric"}, "export 3 in metric units"},
      {{"--export-csv", "3", "anna.csv", "--units", "us"}, "export 3 to 'anna.csv' in US units"},
      {{"--export-csv", "3", "--units", "metric", "anna.csv"}, "export 3 to 'anna.csv' in metric units"},
      {{"demo", "--export-csv", "3", "-", "--units", "metric"}, "export 3 to '-' in 'demo' in metric units"},
      {{"--export-csv", "3", "--units"}, "usage error: --units takes us or metric, not ''"},
      // An export's own option before the export is named as such, not as
      // a second folder or an unknown option.
      {{"demo", "--units", "metric", "--export-csv", "1"},
       "usage error: --units goes after the export and its member: --export-csv N ... --units VALUE"},
      {{"--last", "30d", "--export-csv", "1"},
       "usage error: --last goes after the export and its member: --export-csv N ... --last VALUE"},
      {{"--export-csv", "3", "--units", "SI"}, "usage error: --units takes us or metric, not 'SI'"},
      {{"--export-csv", "3", "a", "--units", "us", "b"}, "usage error: --export-csv does not take 'b'"},
      // The member's number comes first.
      {{"--export-csv", "--units", "metric"}, "usage error: a member's number is 1 to 32767, not '--units'"},
      {{"--export-pdf", "3", "a.pdf", "--units", "metric"}, "pdf of 3 to 'a.pdf' in metric units"},
      {{"--export-pdf", "3", "--units", "us"}, "usage error: use it as --export-pdf N FILE [PERIOD]"},
      {{"--export-pdf", "3", "anna.pdf"}, "pdf of 3 to 'anna.pdf'"},
      {{"--export-pdf", "007", "-odd.pdf"}, "pdf of 7 to '-odd.pdf'"},
      {{"--export-pdf", "3"}, "usage error: use it as --export-pdf N FILE [PERIOD]"},
      {{"--export-pdf", "3", "a.pdf", "b.pdf"}, "usage error: --export-pdf does not take 'b.pdf'"},
      // A period after the operands.
      {{"--export-csv", "3", "--last", "90d"}, "export 3 last 90d"},
      {{"--export-csv", "3", "a.csv", "--from", "2026-01-01", "--to", "2026-03-31"},
       "export 3 to 'a.csv' from 2026-01-01 to 2026-03-31"},
      {{"--export-csv", "3", "-", "--to", "2024-02-29"}, "export 3 to '-' to 2024-02-29"},
      {{"--export-csv", "3", "--from", "2026-03-01", "--to", "2026-03-01"},
       "export 3 from 2026-03-01 to 2026-03-01"},
      {{"--export-pdf", "3", "a.pdf", "--last", "12m"}, "pdf of 3 to 'a.pdf' last 12m"},
      {{"demo", "--export-pdf", "3", "a.pdf", "--from", "2026-01-01"},
       "pdf of 3 to 'a.pdf' from 2026-01-01 in 'demo'"},
      {{"--export-pdf", "3", "--last", "90d"}, "usage error: use it as --export-pdf N FILE [PERIOD]"},
      {{"--export-csv", "3", "--last"}, "usage error: --last needs a value after it"},
      {{"--export-csv", "3", "--last", "90"},
       "usage error: --last takes a number of days or months, such as 30d, 90d or 12m (up to 3660d or 120m), "
       "not '90'"},
      {{"--export-csv", "3", "--last", "0d"},
       "usage error: --last takes a number of days or months, such as 30d, 90d or 12m (up to 3660d or 120m), "
       "not '0d'"},
      {{"--export-csv", "3", "--from", "2026-02-30"},
       "usage error: --from takes a calendar date as YYYY-MM-DD, not '2026-02-30'"},
      {{"--export-pdf", "3", "a.pdf", "--to", "1/5/2026"},
       "usage error: --to takes a calendar date as YYYY-MM-DD, not '1/5/2026'"},
      {{"--export-csv", "3", "--from", "2026-03-02", "--to", "2026-03-01"},
       "usage error: --from 2026-03-02 comes after --to 2026-03-01"},
      {{"--export-csv", "3", "--last", "90d", "--from", "2026-01-01"},
       "usage error: --last and --from or --to do not go together"},
      {{"--export-csv", "3", "--to", "2026-01-01", "--to", "2026-02-01"}, "usage error: --to is given twice"},
      {{"--export-csv", "3", "--since", "2026-01-01"}, "usage error: --export-csv does not take '--since'"},
      {{"--export-pdf", "x", "a.pdf"}, "usage error: a member's number is 1 to 32767, not 'x'"},
      {{"--export-pdf", "0", "a.pdf"}, "usage error: a member's number is 1 to 32767, not '0'"},
      {{"--export-pdf", "3", ""}, "usage error: the PDF file's name is empty"},
      // Every action on the data takes the folder first, as the menu does.
      {{"demo", "--export-csv", "3"}, "export 3 in 'demo'"},
      {{"demo", "--export-pdf", "3", "a.pdf"}, "pdf of 3 to 'a.pdf' in 'demo'"},
      {{"demo", "--import", "bp.csv", "--member", "2"}, "import 'bp.csv' for 2 in 'demo'"},
      {{"", "--export-csv", "3"}, "usage error: the data folder's name is empty"},
      {{"demo", "--export-csv", "x"}, "usage error: a member's number is 1 to 32767, not 'x'"},
      {{"--import", "bp.csv", "--member", "2"}, "import 'bp.csv' for 2"},
      {{"--import", "bp.csv", "--dry-run", "--member", "2", "--replace", "--format", "withings-bp"},
       "import 'bp.csv' for 2 dry replacing as withings-bp"},
      {{"--import", "x.csv", "--member", "1", "--map", "Hi=systolic", "--map", "Lo=diastolic",
        "--date-format", "%d/%m/%Y"},
       "import 'x.csv' for 1 Hi->systolic Lo->diastolic dates %d/%m/%Y"},
      {{"--import", "bp.csv"}, "usage error: use it as --import FILE --member N [...]"},
      {{"--import", "bp.csv", "--dry-run", "--replace"},
       "usage error: --import needs --member N: whose readings they are"},
      {{"--import", "bp.csv", "--member", "0"}, "usage error: a member's number is 1 to 32767, not '0'"},
      {{"--import", "bp.csv", "--member", "1", "--map", "x"},
       "usage error: --map takes COLUMN=SIGN, not 'x'"},
      {{"--import", "bp.csv", "--member", "1", "--format"}, "usage error: --format needs a value after it"},
      {{"--import", "bp.csv", "--member", "1", "--force"}, "usage error: --import does not take '--force'"},
      {{"--import", "--member", "1", "x"}, "usage error: use it as --import FILE --member N"},
      {{"--backup", "fit.kovb"}, "backup to 'fit.kovb'"},
      {{"demo", "--backup", "fit.kovb"}, "backup to 'fit.kovb' in 'demo'"},
      {{"--backup"}, "usage error: use it as --backup FILE"},
      {{"--backup", "a", "b"}, "usage error: use it as --backup FILE"},
      {{"--backup", ""}, "usage error: the backup file's name is empty"},
      {{"--restore", "fit.kovb", "new"}, "restore 'fit.kovb' into 'new'"},
      // The folder is where the backup goes, so none stands before it.
      {{"demo", "--restore", "fit.kovb", "new"}, "usage error: one data folder at most, not '--restore' too"},
      {{"--restore", "fit.kovb"}, "usage error: use it as --restore FILE FOLDER"},
      {{"--restore", "", "new"}, "usage error: the backup file's name is empty"},
      {{"--restore", "fit.kovb", ""}, "usage error: the folder's name is empty"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const auto argument : c.arguments) line += " [" + std::string(argument) + "]";
    EXPECT_EQ(shown(parse(c.arguments)), c.request) << "vorn" << line;
  }
}

TEST(CommandLine, AnExportsPeriodStandsOnTheDayItIsMade) {
  const auto periodOf = [](std::vector<std::string_view> arguments) {
    return std::get<ExportCsv>(parse(arguments)).period.on(*history::calendarDay("2024-03-01")).name();
  };
  EXPECT_EQ(periodOf({"--export-csv", "1", "--last", "30d"}), "Last 30 days: 2024-02-01 to 2024-03-01");
  EXPECT_EQ(periodOf({"--export-csv", "1", "--last", "12m"}), "Last 12 months: 2023-03-02 to 2024-03-01");
  EXPECT_EQ(periodOf({"--export-csv", "1", "--from", "2026-01-01", "--to", "2026-03-31"}),
            "2026-01-01 to 2026-03-31");
  EXPECT_EQ(periodOf({"--export-csv", "1", "x.csv"}), "All readings");
}

TEST(CommandLine, TheUsageNamesEveryOptionAndTheHelpTellsTheDataFolderRule) {
  EXPECT_EQ(usage().rfind("Usage: vorn [FOLDER]\n", 0), 0U);
  const std::string help = menu_command::help();
  for (const char* text : {"-h, --help", "-V, --version", "--export-csv N [FILE]", "--export-pdf N FILE",
                           "--import FILE --member N", "--backup FILE", "--restore FILE FOLDER", "--dry-run",
                           "--map COLUMN=SIGN", "withings-bp", "KOV_PAPER", "XDG_DATA_HOME",
                           "~/.local/share/fitness-suite", "kov.db2 or kov.cnf"})
    EXPECT_NE(help.find(text), std::string::npos) << text;
}

TEST(CommandLine, TheHelpNamesTheHistoryScreenAndAlignsEveryOptionsPurpose) {
  const std::string help = menu_command::help();
  for (const char* text : {"History screen", "trends", "CSV", "PDF", "--export-csv and --export-pdf"})
    EXPECT_NE(help.find(text), std::string::npos) << text;
  // Every line within 79 columns; each option's purpose in one column,
  // beside its names or, under names too long, on the next line.
  std::vector<std::string> lines;
  for (std::size_t from = 0, to; (to = help.find('\n', from)) != std::string::npos; from = to + 1)
    lines.push_back(help.substr(from, to - from));
  for (const auto& line : lines) EXPECT_LE(line.size(), 79u) << line;
  const auto options = std::find(lines.begin(), lines.end(), "Options:");
  ASSERT_NE(options, lines.end()) << help;
  constexpr std::size_t kColumn = 22;
  int purposes = 0;
  for (auto line = options + 1; line != lines.end() && !line->empty(); ++line) {
    const std::size_t names = line->find_first_not_of(' ');
    ASSERT_EQ(line->at(names), '-') << *line;
    const std::size_t namesEnd = line->find("  ", names);
    if (namesEnd == std::string::npos) {  // names alone: the purpose under them
      ++line;
      ASSERT_NE(line, lines.end());
      EXPECT_EQ(line->find_first_not_of(' '), kColumn) << *line;
    } else {
      EXPECT_EQ(line->find_first_not_of(' ', namesEnd), kColumn) << *line;
    }
    ++purposes;
  }
  EXPECT_GE(purposes, 8) << help;  // seven options and "--" at least
}

TEST(CommandLine, AMemberNumberIsARecordNumberInDigits) {
  const struct {
    std::string_view operand;
    std::optional<int> number;
  } cases[] = {
      {"1", 1},
      {"32767", 32767},
      {"007", 7},
      {"0", std::nullopt},
      {"32768", std::nullopt},
      {"", std::nullopt},
      {"-3", std::nullopt},
      {"+3", std::nullopt},
      {" 3", std::nullopt},
      {"3x", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(memberNumber(c.operand), c.number) << "'" << c.operand << "'";
}

}  // namespace
}  // namespace kov::menu_command
