#pragma once
// The history file on disk, before SQLite opens it: made with the suite's
// file mode, told from a file that is no database at all, refused when
// another user could have planted it or its journals, and moved aside
// (never overwritten) when it is damaged.
#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace kov::history {

// The files SQLite keeps beside the history while it writes ("-journal")
// or in WAL mode: the history's name with these added.
inline constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Which file a path named when it was looked at.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct PreparedFile {
  // The file itself: where a link leads, so its journals are the ones
  // SQLite uses.
  std::filesystem::path path;
  FileIdentity identity;
  bool notADatabase = false;  // bytes that SQLite did not write
  bool created = false;       // made just now, still empty
  bool hotJournal = false;    // a journal with content waits beside it
};

// Makes the file (0666 less the umask, so SQLite's journals follow it) when
// there is none, never waiting on what stands there. Throws HistoryError,
// saying what was found and what to do, when the path cannot hold a
// history (a folder, a FIFO, a link to nothing, no permission) or when the
// file or a journal of it is not to be trusted: a file of another owner
// than kov.db2's, or one that lets others write who may not write kov.db2.
// Such a file is left exactly as it is. Without `mayCreate` a missing file
// is refused too ("is not there"): a copy of the history makes none.
PreparedFile prepareHistoryFile(const std::filesystem::path& file, bool mayCreate = true);

// Removes the file made by prepareHistoryFile when it is still ours and
// empty: a history that could not be started leaves nothing behind.
void removeUnstarted(const PreparedFile& prepared);

// Renames the file, with its journals, to "<name>.damaged-YYYYMMDD-HHMM"
// (a number added when that is taken) and returns the new path; nothing
// when the path no longer names the file that was found damaged (another
// copy of the suite moved it first). Throws HistoryError.
std::optional<std::filesystem::path> moveAsideDamaged(const std::filesystem::path& file,
                                                      const FileIdentity& found);

// The name of the SQLite VFS every connection to a history opens with: the
// system's own, except that a journal or WAL file it opens later on (a
// journal another user planted while the history was open, which SQLite
// would roll back at the next read) is trusted only as prepareHistoryFile
// trusts one. An untrusted one fails the read ("cannot be opened") and is
// left as it is. Nothing when the VFS cannot be set up.
const char* trustingVfsName();

}  // namespace kov::history
