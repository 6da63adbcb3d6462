#include "history/start_look.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "history/history_check.h"
#include "history/history_file.h"
#include "history/history_store.h"
#include "history/records_hash.h"
#include "history/taken_in_mark.h"

namespace kov::history {
namespace {

// Anything SQLite would read beside the file; a folder that cannot be
// looked at may hide one.
bool companionBeside(const std::filesystem::path& history) {
  for (const char* suffix : kCompanionSuffixes) {
    struct stat info {};
    if (::lstat((history.string() + suffix).c_str(), &info) == 0 || errno != ENOENT) return true;
  }
  return false;
}

}  // namespace

// Why passing over the history is safe. The mark is written only after a
// take-in that completed: it holds the file's taken_in row and the file as
// it stood while that row was read (under SQLite's shared lock, so no other
// copy wrote in between), and only when the file still stood so once the
// store was closed. While both still hold, an open would find the row equal
// to kov.db2's records and do nothing; the skip does the same without it.
// - Any write since (a log save, a rename, an import, the History screen,
//   another menu) moves the history's mtime, kept to the nanosecond; a file
//   restored, replaced, moved aside or deleted is another inode or none. A
//   copy put back in place with its times kept has the mtime of the bytes
//   it copied. A chmod or chown shows in the mode, owner or group, so the
//   open's trust checks run again whenever they could find something new.
// - A budgeted take-in that ran out of time leaves no mark, and it wrote to
//   the history, so an older mark no longer names it.
// - A killed writer's journal is rolled back (and the file checked through)
//   only by an open: any journal or WAL beside the file means one.
// - Damage that no write made (a failing disk) is the day's check's to
//   find, and a due check is never passed over. The day is kept as text:
//   a clock set back or a new day is a check due.
// - Two menus at once each write their own mark, whole and in place; a
//   mark of two writes mixed is no mark, and each one is true of the state
//   of the file it names. Only a write of the other in the same clock tick
//   as this one's look, leaving the size, could keep the mtime: such a
//   write adds readings, or after a rename (which changed kov.db2 too)
//   drops the row. At worst a take-in waits: the History screen and the
//   exports take in every log before they show anything, and the next
//   change of kov.db2 opens the history again.
StartFinding lookAtStart(const std::filesystem::path& memberFile, const std::vector<MemberRecord>& members) {
  if (dailyCheck(memberFile) != Check::Cheap) return StartFinding::CheckDue;
  const std::optional<TakenInMark> mark = readTakenInMark(memberFile);
  if (!mark) return StartFinding::NoMark;
  const std::filesystem::path history = historyFileBeside(memberFile);
  if (standingOf(history) != mark->history) return StartFinding::HistoryChanged;
  if (companionBeside(history)) return StartFinding::JournalBeside;
  // Last: the records are the costliest to look at.
  if (recordsHash(members) != mark->recordsHash) return StartFinding::OtherRecords;
  return StartFinding::Unchanged;
}

}  // namespace kov::history
