#pragma once
// vorn --import: a file's readings into a member's history, with the
// summary of what happened (or, on a dry run, of what would).
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "imports/format.h"
#include "imports/importer.h"
#include "imports/open_rows.h"

namespace kov::imports {

// A file opened for import: the format it was read as and its rows.
struct OpenedImport {
  const Format* format = nullptr;
  std::unique_ptr<std::istream> stream;
  std::unique_ptr<RowSource> rows;
};
// Opens `file` as the format of that name, or as the one its first lines
// show when `formatName` is empty. Throws ImportError (file not there or
// not readable, no format known, columns that cannot be read).
OpenedImport openImport(const std::filesystem::path& file, const std::string& formatName,
                        const ReadOptions& options);

struct ImportCommand {
  std::filesystem::path file;
  int member = 0;
  std::string formatName;  // empty: told from the file
  ReadOptions read;
  bool dryRun = false;
  bool replace = false;
};

// A line on the terminal that says how far the import is, once it has
// taken longer than a second since it was made; wiped when done.
class ProgressLine {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // `shown`: standard error is a terminal.
  ProgressLine(std::ostream& err, bool shown, Clock clock);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  void tell(int rows);

 private:
  std::ostream& err_;
  bool shown_;
  Clock clock_;
  std::chrono::steady_clock::time_point start_;
  bool drawn_ = false;
};

// The summary's lines: the counts, then each rejected row.
std::string summaryText(const ImportSummary& summary, bool dryRun);

// Takes in kov.db2 of the data folder, then imports. The summary goes to
// `out`, failures to `err` ("vorn: ..."), a progress line to `err` when
// `progressShown` and the import takes longer than a second. 0 when every
// row went in or was known, 1 when some were rejected, 2 when nothing
// could be imported (the history is then as it was).
int runImport(const std::filesystem::path& dataFolder, const ImportCommand& command, std::ostream& out,
              std::ostream& err, bool progressShown);

}  // namespace kov::imports
