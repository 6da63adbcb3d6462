#include "imports/import_command.h"

#include <chrono>
#include <fstream>

#include "core/files.h"
#include "core/member.h"
#include "history/history_check.h"
#include "history/history_store.h"
#include "imports/import_error.h"
#include "platform/errors.h"

namespace kov::imports {
namespace {

namespace fs = std::filesystem;

// Enough of a file to know its format by.
constexpr std::size_t kFirstBytes = 8192;

std::string counted(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Member N of kov.db2 and all of its records, or the reason there is none.
struct Members {
  std::string records;
  history::MemberIdentity member;
};
std::optional<Members> membersOf(const fs::path& dataFolder, int number, std::ostream& err) {
  Members members;
  try {
    members.records = MemberFile(dataFolder / "kov.db2", "kov.db2").readAll();
  } catch (const SuiteError& error) {
    if (error.failure() == Failure::FileNotFound)
      err << "vorn: there are no members: " << dataFolder.string() << " holds no kov.db2\n";
    else
      err << "vorn: " << error.fullText() << "\n";
    return std::nullopt;
  }
  const auto count = static_cast<int>(members.records.size() / MemberRecord::kSize);
  if (number > count) {
    err << "vorn: there is no member " << number << " (kov.db2 holds " << count
        << (count == 1 ? " member)\n" : " members)\n");
    return std::nullopt;
  }
  const auto at = static_cast<std::size_t>(number - 1) * MemberRecord::kSize;
  members.member = history::identityOf(
      number, MemberRecord::fromBytes(std::string_view(members.records).substr(at, MemberRecord::kSize)));
  return members;
}

}  // namespace

ProgressLine::ProgressLine(std::ostream& err, bool shown, Clock clock)
    : err_(err), shown_(shown), clock_(std::move(clock)), start_(clock_()) {}

ProgressLine::~ProgressLine() {
  if (drawn_) err_ << "\r\033[K" << std::flush;
}

void ProgressLine::tell(int rows) {
  if (!shown_ || clock_() - start_ < std::chrono::seconds(1)) return;
  err_ << "\rvorn: " << rows << " rows read..." << std::flush;
  drawn_ = true;
}

OpenedImport openImport(const fs::path& file, const std::string& formatName, const ReadOptions& options) {
  // A FIFO would hold the open below for ever: it is refused unopened.
  if (const auto what = notARegularFile(file))
    throw ImportError(file.string() + " " + *what + ": import a file, not a pipe or a device");
  auto stream = std::make_unique<std::ifstream>(file, std::ios::binary);
  if (!*stream) throw ImportError(file.string() + " cannot be read: it is not there or not readable");
  std::string first(kFirstBytes, '\0');
  stream->read(first.data(), static_cast<std::streamsize>(first.size()));
  first.resize(static_cast<std::size_t>(stream->gcount()));
  if (stream->bad()) throw ImportError(file.string() + " cannot be read");
  stream->clear();
  stream->seekg(0);
  // Its first bytes are read twice: once to know it, once as its rows.
  if (!*stream)
    throw ImportError(file.string() + " cannot be read from its start again: import a file, not a pipe");
  const Format* format = formatName.empty() ? recognise(first) : formatNamed(formatName);
  if (format == nullptr && !formatName.empty())
    throw ImportError("there is no format called '" + formatName + "' (see vorn --help)");
  if (format == nullptr) throw ImportError(file.string() + " is in no format the suite can import");
  OpenedImport opened{format, std::move(stream), nullptr};
  opened.rows = openRows(*format, *opened.stream, options);
  return opened;
}

std::string summaryText(const ImportSummary& summary, bool dryRun) {
  std::string text = counted(summary.added, "reading", "readings") + (dryRun ? " would be new, " : " new, ") +
                     std::to_string(summary.known) + " already there (" +
                     (summary.replaced > 0 ? std::to_string(summary.replaced) + " replaced" : "skipped") +
                     "), " + counted(static_cast<int>(summary.rejected.size()), "row", "rows") +
                     " rejected\n";
  for (const RejectedRow& row : summary.rejected)
    text += "line " + std::to_string(row.line) + ": " + row.reason + "\n";
  if (dryRun) text += "Dry run: nothing was written.\n";
  return text;
}

int runImport(const fs::path& dataFolder, const ImportCommand& command, std::ostream& out, std::ostream& err,
              bool progressShown) {
  const std::optional<Members> members = membersOf(dataFolder, command.member, err);
  if (!members) return 2;
  try {
    OpenedImport opened = openImport(command.file, command.formatName, command.read);
    out << command.file.string() << ": " << opened.format->title << "\n";
    history::HistoryStore store =
        history::HistoryStore::open(history::historyFileBeside(dataFolder / "kov.db2"));
    if (store.movedAside())
      err << "vorn: the damaged history was moved aside as " << store.movedAside()->filename().string()
          << "\n";
    store.takeInMembers(members->records);
    ProgressLine progress(err, progressShown, [] { return std::chrono::steady_clock::now(); });
    ImportOptions options;
    options.dryRun = command.dryRun;
    options.replace = command.replace;
    options.formatName = opened.format->name;
    options.fileName = command.file.filename().string();
    options.progress = [&](int rows) { progress.tell(rows); };
    const ImportSummary summary = importRows(store, members->member, *opened.rows, options);
    out << summaryText(summary, command.dryRun);
    return summary.rejected.empty() ? 0 : 1;
  } catch (const ImportError& error) {
    err << "vorn: " << error.what() << "; nothing was imported\n";
  } catch (const history::HistoryError& error) {
    // The history is closed here: a damaged one can be moved aside.
    err << "vorn: " << error.what() << "; nothing was imported, the history is as it was\n";
    if (const auto note = history::afterFailureNote(error, dataFolder / "kov.db2"))
      err << "vorn: " << *note << "\n";
  }
  return 2;
}

}  // namespace kov::imports
