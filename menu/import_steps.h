#pragma once
// The Import dialog's steps done by the importer: the file's format
// recognised from its first bytes, its rows read in that format, a dry run
// for the preview and the import itself, into `store`.
#include "history/history_store.h"
#include "menu/import_dialog.h"

namespace kov {

// `store` must outlive the steps; a typed file name is read as
// typedFileName() says, in `dataFolder`.
ImportSteps importerSteps(history::HistoryStore& store, const std::filesystem::path& dataFolder);

}  // namespace kov
