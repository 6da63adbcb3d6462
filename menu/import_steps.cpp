#include "menu/import_steps.h"

#include "history/signs.h"
#include "imports/apple_health.h"
#include "imports/format.h"
#include "imports/import_command.h"
#include "imports/import_error.h"
#include "menu/import_files.h"

namespace kov {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPreviewReadings = 5;

// The file opened as vorn --import opens it: its format told from its start.
imports::OpenedImport openFile(const fs::path& file) {
  return imports::openImport(file, "", {});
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

// "SYS(mmHg) - systolic": each column of the file that is read and what it
// holds (each kind of record, for Apple Health's XML).
std::vector<std::string> mappingOf(const imports::OpenedImport& opened) {
  if (opened.format->kind == imports::FileKind::Xml) return imports::appleHealthRecords();
  constexpr const char* kFieldNames[] = {"date and time", "date", "time", "time zone", "UTC offset", "note"};
  std::vector<std::string> mapping;
  for (const imports::Column& column : opened.rows->columns()) {
    if (column.field == imports::Field::Ignored) continue;
    const std::string what = column.field == imports::Field::Value
                                 ? std::string(history::describe(column.sign).csvColumn)
                                 : kFieldNames[static_cast<std::size_t>(column.field)];
    mapping.push_back(column.name + " - " + what);
  }
  return mapping;
}

std::variant<ImportPreview, std::string> preview(history::HistoryStore& store, const fs::path& file,
                                                 const history::MemberIdentity& member) {
  try {
    const imports::OpenedImport opened = openFile(file);
    ImportPreview shown{opened.format->title, mappingOf(opened), {}, {}};
    if (opened.format->kind == imports::FileKind::Xml) shown.mappingTitle = "Records:";
    imports::ImportOptions options = optionsFor(*opened.format, file, true);
    options.previewCount = kPreviewReadings;
    shown.counts = imports::importRows(store, member, *opened.rows, options);
    shown.first = shown.counts.preview;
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
