#pragma once
// The one importer: checks each row a file gave, matches it against the
// member's history and stores the new ones, all in one transaction.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "history/history_store.h"
#include "imports/imported_reading.h"

namespace kov::imports {

struct ImportOptions {
  bool dryRun = false;     // check and match, store nothing
  bool replace = false;    // a matched reading takes the file's values
  std::string formatName;  // kept with each reading: where it came from
  std::string fileName;
  // Readings dated more than a day after it are refused.
  std::chrono::system_clock::time_point now = std::chrono::system_clock::now();
  // Told the rows read so far, every few thousand rows; may be empty.
  std::function<void(int rowsRead)> progress;
  // How many of the readings to store to hand back in the summary (a
  // preview before the real import).
  std::size_t previewCount = 0;
};

struct ImportSummary {
  int added = 0;                      // new readings (on a dry run: that would be new)
  int known = 0;                      // matched a reading already kept
  int replaced = 0;                   // of those, overwritten with the file's values (--replace)
  std::vector<RejectedRow> rejected;  // in file order
  bool stored = false;                // false on a dry run
  // The first readings added or replaced, as the history keeps them
  // (ImportOptions::previewCount of them at most).
  std::vector<history::Reading> preview;
};

// A reading is refused when a value is no number, is in a unit its sign
// does not take, is outside the sign's plausible range, when it has no
// date, or when its date is more than a day in the future. A reading
// matches a kept one of the member with the same date and time (date and
// values when it has no time), a row the file gave before among them.
// Throws HistoryError when the history fails (nothing is stored then) and
// ImportError when the file cannot be read on.
ImportSummary importRows(history::HistoryStore& store, const history::MemberIdentity& member, RowSource& rows,
                         const ImportOptions& options);

}  // namespace kov::imports
