#pragma once
// What the last complete take-in left, kept beside kov.db2 in the hidden
// mark .kov-history.taken-in: the hash of the records it took in and the
// history file as it stood when that was read back, and still stood once
// the store was closed. The menu's start uses it to pass over a history
// that nothing touched (start_look.h). A mark of its own, not a line more
// in the day's check mark: the two are written at other moments (a check
// need not take in, a take-in need not check), and each is written whole,
// never read back to keep the other.
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kov::history {

// A file as the file system shows it, without following a link: which file
// it is, how long, when last written (to the nanosecond), whose and with
// what mode. Writing it moves its mtime; a copy put in its place is another
// inode; a chmod or chown shows in the mode, owner or group.
struct FileStanding {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t mtimeSeconds = 0;
  std::int64_t mtimeNanoseconds = 0;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  bool operator==(const FileStanding&) const = default;
};

// The file at `path` as it stands; nothing when it is no regular file (not
// there, a link, a folder) or cannot be looked at.
std::optional<FileStanding> standingOf(const std::filesystem::path& path);

struct TakenInMark {
  std::int64_t recordsHash = 0;
  FileStanding history;
  bool operator==(const TakenInMark&) const = default;
};

// The mark as it is written, and read back: nothing from text that is not a
// whole mark (cut short, two writes mixed, of another layout).
std::string markText(const TakenInMark& mark);
std::optional<TakenInMark> parseMark(std::string_view text);

// The mark beside kov.db2, when this user may trust it (own_mark.h) and it
// is whole.
std::optional<TakenInMark> readTakenInMark(const std::filesystem::path& memberFile);

class HistoryStore;
// With the store still open after a take-in that completed (or found the
// records taken in already): the mark it may leave, its taken_in row and
// the history at `historyFile` as it stands while that row is held.
// Nothing when the path is no regular file (a link to another drive),
// names another file than the store opened, or the row cannot be read.
std::optional<TakenInMark> markToLeave(const HistoryStore& store, const std::filesystem::path& historyFile);

// Once the store is closed: writes the mark beside kov.db2 when the
// history still stands as it did under the row (nothing wrote it since).
// Otherwise the mark is left as it was: it names another state of the
// file, one the history is not in now.
void noteTakenIn(const std::filesystem::path& memberFile, const TakenInMark& mark);

}  // namespace kov::history
