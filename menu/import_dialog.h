#pragma once
// The History screen's Import: a file (the CSV and XML files of the data
// folder and the home folder offered to choose from) and the member its
// readings go to, then a preview of what the import will do; Enter
// imports, Esc leaves everything as it was.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "history/history_store.h"
#include "history/reading.h"
#include "imports/importer.h"
#include "menu/menu_state.h"

namespace kov {

// What an import of the file would do, before anything is written.
struct ImportPreview {
  std::string format;                     // the format recognised, in words
  std::vector<std::string> mapping;       // "SYS(mmHg) - systolic", one a column
  std::vector<history::Reading> first;    // the first readings as they will be stored
  imports::ImportSummary counts;          // of a dry run over the whole file
  std::string mappingTitle = "Columns:";  // "Records:" when the mapping names kinds of record
};

// The two steps the dialog takes, each on a file for a member; each gives
// what failed, in words, when it could not be done (and then nothing was
// written).
struct ImportSteps {
  std::function<std::variant<ImportPreview, std::string>(const std::filesystem::path&,
                                                         const history::MemberIdentity&)>
      preview;
  std::function<std::variant<imports::ImportSummary, std::string>(const std::filesystem::path&,
                                                                  const history::MemberIdentity&)>
      run;
};

struct ImportChoice {
  std::filesystem::path file;
  int member = 0;  // the member's record number
};

// How the dialog ended: nothing, or the import done (with its summary).
struct ImportDialogEnd {
  std::optional<ImportChoice> choice;
  std::optional<imports::ImportSummary> summary;
};

// Runs the dialog over the History screen for the chosen member (the
// default), offering `candidates`; the caller draws its screen again after.
ImportDialogEnd runImportDialog(MenuState& state, const std::vector<std::filesystem::path>& candidates,
                                const ImportSteps& steps);

// The notice after an import: "12 readings imported, 3 already there,
// 2 rows rejected".
std::string importNotice(const imports::ImportSummary& summary);

}  // namespace kov
