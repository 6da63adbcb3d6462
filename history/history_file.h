#pragma once
// The history file on disk, before SQLite opens it: made with the suite's
// file mode, told from a file that is no database at all, and moved aside
// (never overwritten) when it is damaged.
#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace kov::history {

// Which file a path named when it was looked at.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct PreparedFile {
  FileIdentity identity;
  bool notADatabase = false;  // bytes that SQLite did not write
};

// Makes the file (0666 less the umask, so SQLite's journals follow it) when
// there is none. Throws HistoryError when the path cannot hold a history (a
// folder, no permission).
PreparedFile prepareHistoryFile(const std::filesystem::path& file);

// Renames the file, with its journals, to "<name>.damaged-YYYYMMDD-HHMM"
// (a number added when that is taken) and returns the new path; nothing
// when the path no longer names the file that was found damaged (another
// copy of the suite moved it first). Throws HistoryError.
std::optional<std::filesystem::path> moveAsideDamaged(const std::filesystem::path& file,
                                                      const FileIdentity& found);

}  // namespace kov::history
