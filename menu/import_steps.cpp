#include "menu/import_steps.h"

#include <algorithm>
#include <fstream>

#include "core/files.h"
#include "imports/apple_health.h"
#include "imports/format.h"
#include "imports/import_command.h"
#include "imports/import_error.h"
#include "menu/import_files.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

// Enough of a file's start to know an Apple Health export by.
constexpr std::size_t kRecognitionBytes = 4096;
constexpr std::size_t kPreviewReadings = 5;

// The file with its format and rows: an Apple Health export read by its
// own reader, any other file as the importer opens it.
imports::OpenedImport openFile(const fs::path& file) {
  // A FIFO would hold the menu in the open below: refused unopened.
  if (const auto what = notARegularFile(file))
    throw imports::ImportError(file.string() + " " + *what + ": import a file, not a pipe or a device");
  auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
  std::string start(kRecognitionBytes, '\0');
  in->read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(in->gcount()));
  if (!imports::looksLikeAppleHealth(start)) return imports::openImport(file, "", {});
  in->clear();
  in->seekg(0);
  imports::OpenedImport opened{&imports::appleHealthFormat(), std::move(in), nullptr};
  opened.rows = imports::openAppleHealth(*opened.stream);
  return opened;
}

// What failed, with the file named by its name alone: the notice row has
// no room for a folder's path.
std::string byName(std::string text, const fs::path& file) {
  const std::string path = file.string();
  if (const std::size_t at = text.find(path); at != std::string::npos)
    text.replace(at, path.size(), file.filename().string());
  return text;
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
  const imports::OpenedImport opened = openFile(file);
  const imports::ImportOptions options = optionsFor(*opened.format, file, true);
  imports::RowSource& rows = *opened.rows;
  std::vector<history::Reading> first;
  while (first.size() < kPreviewReadings) {
    const auto row = rows.next();
    if (!row) break;
    const auto* reading = std::get_if<imports::ImportedReading>(&*row);
    if (reading != nullptr && !refused(reading->line)) first.push_back(shownReading(*reading, options));
  }
  return first;
}

std::variant<ImportPreview, std::string> preview(history::HistoryStore& store, const fs::path& file,
                                                 const history::MemberIdentity& member) {
  try {
    const imports::OpenedImport opened = openFile(file);
    ImportPreview shown{opened.format->title, mappingOf(*opened.format), {}, {}};
    shown.counts = imports::importRows(store, member, *opened.rows, optionsFor(*opened.format, file, true));
    shown.first = firstReadings(file, shown.counts.rejected);
    return shown;
  } catch (const imports::ImportError& error) {
    return byName(error.what(), file);
  } catch (const history::HistoryError& error) {
    return std::string(error.what());
  }
}

std::variant<imports::ImportSummary, std::string> run(history::HistoryStore& store, const fs::path& file,
                                                      const history::MemberIdentity& member) {
  try {
    const imports::OpenedImport opened = openFile(file);
    return imports::importRows(store, member, *opened.rows, optionsFor(*opened.format, file, false));
  } catch (const imports::ImportError& error) {
    return byName(error.what(), file);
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
