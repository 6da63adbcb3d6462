#include "menu/import_steps.h"

#include <algorithm>
#include <fstream>

#include "imports/apple_health.h"
#include "imports/format.h"
#include "imports/import_error.h"
#include "imports/open_rows.h"
#include "menu/import_files.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// Enough of a file's start to know its format by.
constexpr std::size_t kRecognitionBytes = 8192;
constexpr std::size_t kPreviewReadings = 5;

// The file, opened, and its format.
struct OpenedFile {
  std::ifstream in;
  const imports::Format* format = nullptr;
};

OpenedFile openFile(const fs::path& file) {
  OpenedFile opened{std::ifstream(file, std::ios::binary), nullptr};
  if (!opened.in) throw imports::ImportError(file.filename().string() + " cannot be opened");
  std::string start(kRecognitionBytes, '\0');
  opened.in.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(opened.in.gcount()));
  opened.format = imports::recognise(start);
  if (opened.format == nullptr && imports::looksLikeAppleHealth(start))
    opened.format = &imports::appleHealthFormat();
  if (opened.format == nullptr)
    throw imports::ImportError(file.filename().string() + " is in no format the suite knows");
  opened.in.clear();
  opened.in.seekg(0);
  return opened;
}

std::unique_ptr<imports::RowSource> rowsOf(OpenedFile& opened) {
  if (opened.format->kind == imports::FileKind::Xml) return imports::openAppleHealth(opened.in);
  return imports::openRows(*opened.format, opened.in, {});
}

imports::ImportOptions optionsFor(const imports::Format& format, const fs::path& file, bool dryRun) {
  imports::ImportOptions options;
  options.dryRun = dryRun;
  options.formatName = format.name;
  options.fileName = file.filename().string();
  return options;
}

// "SYS(mmHg) - systolic": each column the format reads and what it holds.
std::vector<std::string> mappingOf(const imports::Format& format) {
  constexpr const char* kSignNames[] = {"age",       "weight",      "pulse",       "systolic",
                                        "diastolic", "cholesterol", "triglyceride"};
  constexpr const char* kFieldNames[] = {"date and time", "date", "time", "time zone", "UTC offset", "note"};
  std::vector<std::string> mapping;
  for (const imports::Column& column : format.columns) {
    if (column.field == imports::Field::Ignored) continue;
    const std::string what = column.field == imports::Field::Value
                                 ? kSignNames[static_cast<std::size_t>(column.sign)]
                                 : kFieldNames[static_cast<std::size_t>(column.field)];
    mapping.push_back(column.name + " - " + what);
  }
  if (mapping.empty()) mapping.emplace_back("known by the usual names of their header");
  return mapping;
}

// A row as the table shows it once stored.
history::Reading shownReading(const imports::ImportedReading& row, const imports::ImportOptions& options) {
  history::Reading reading;
  reading.date = row.date;
  reading.calendarDate = true;
  reading.time = row.time;
  reading.utcOffsetMinutes = row.utcOffsetMinutes;
  reading.note = row.note;
  for (std::size_t i = 0; i < history::kSignCount; ++i)
    if (row.values[i]) {
      reading.text[i] = row.values[i]->text;
      reading.unit[i] = row.values[i]->unit;
    }
  reading.sourceFormat = options.formatName;
  reading.sourceFile = options.fileName;
  return reading;
}

// The first readings of the file that the dry run did not reject.
std::vector<history::Reading> firstReadings(const fs::path& file,
                                            const std::vector<imports::RejectedRow>& rejected) {
  const auto refused = [&](int line) {
    return std::any_of(rejected.begin(), rejected.end(),
                       [&](const imports::RejectedRow& r) { return r.line == line; });
  };
  OpenedFile opened = openFile(file);
  const imports::ImportOptions options = optionsFor(*opened.format, file, true);
  const auto rows = rowsOf(opened);
  std::vector<history::Reading> first;
  while (first.size() < kPreviewReadings) {
    const auto row = rows->next();
    if (!row) break;
    const auto* reading = std::get_if<imports::ImportedReading>(&*row);
    if (reading != nullptr && !refused(reading->line)) first.push_back(shownReading(*reading, options));
  }
  return first;
}

std::variant<ImportPreview, std::string> preview(history::HistoryStore& store, const fs::path& file,
                                                 const history::MemberIdentity& member) {
  try {
    OpenedFile opened = openFile(file);
    const auto rows = rowsOf(opened);
    ImportPreview shown{opened.format->title, mappingOf(*opened.format), {}, {}};
    shown.counts = imports::importRows(store, member, *rows, optionsFor(*opened.format, file, true));
    shown.first = firstReadings(file, shown.counts.rejected);
    return shown;
  } catch (const imports::ImportError& error) {
    return std::string(error.what());
  } catch (const history::HistoryError& error) {
    return std::string(error.what());
  }
}

std::variant<imports::ImportSummary, std::string> run(history::HistoryStore& store, const fs::path& file,
                                                      const history::MemberIdentity& member) {
  try {
    OpenedFile opened = openFile(file);
    const auto rows = rowsOf(opened);
    return imports::importRows(store, member, *rows, optionsFor(*opened.format, file, false));
  } catch (const imports::ImportError& error) {
    return std::string(error.what());
  } catch (const history::HistoryError& error) {
    return std::string(error.what());
  }
}

}  // namespace

ImportSteps importerSteps(history::HistoryStore& store, const fs::path& dataFolder) {
  return {[&store, dataFolder](const fs::path& file, const history::MemberIdentity& member) {
            return preview(store, typedFileName(file.string(), dataFolder), member);
          },
          [&store, dataFolder](const fs::path& file, const history::MemberIdentity& member) {
            return run(store, typedFileName(file.string(), dataFolder), member);
          }};
}

}  // namespace kov
