#include "history/history_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "core/files.h"
#include "core/local_time.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;

// Hidden, as the record copy is: nobody needs to look at it.
constexpr const char* kCheckMark = ".kov-history.checked";

std::string today() {
  return localTimeText("%Y-%m-%d");
}

}  // namespace

std::optional<std::string> foreignObject(sql::Connection& db, std::span<const SchemaObject> ours) {
  sql::Statement all(db, "SELECT type, name, tbl_name FROM sqlite_master");
  while (all.step()) {
    const std::string type = all.text(0), name = all.text(1), table = all.text(2);
    // ANALYZE, run in a look with sqlite3, adds its statistics: harmless.
    if (name.starts_with("sqlite_stat")) continue;
    if (std::find(ours.begin(), ours.end(), SchemaObject{type, name, table}) == ours.end())
      return "holds a foreign " + type + " - move it away";
  }
  return std::nullopt;
}

bool passesCheck(sql::Connection& db, Check check) {
  switch (check) {
    case Check::Cheap:
      return true;
    case Check::Quick:
      return db.text("PRAGMA quick_check") == "ok";
    case Check::Full:
      return db.text("PRAGMA integrity_check") == "ok";
  }
  return false;
}

Check dailyCheck(const fs::path& memberFile) {
  const fs::path mark = memberFile.parent_path() / kCheckMark;
  const FileHandle fd(::open(mark.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
    return Check::Quick;
  char day[16] = {};
  const ssize_t got = ::pread(fd.get(), day, sizeof day, 0);
  return got > 0 && std::string(day, static_cast<std::size_t>(got)) == today() ? Check::Cheap : Check::Quick;
}

void noteCheckedToday(const fs::path& memberFile) {
  // Written in place: a mark cut short by a kill is no day, and costs one
  // check more, where a file written beside it could be left behind.
  const fs::path mark = memberFile.parent_path() / kCheckMark;
  const FileHandle fd(::open(mark.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  struct stat info {};
  // Another's file, or one that is no file, is not written.
  if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
    return;
  const std::string day = today();
  if (::ftruncate(fd.get(), 0) == 0 && ::pwrite(fd.get(), day.data(), day.size(), 0) < 0) {
    // Tomorrow's start, or this one's next, checks again.
  }
}

}  // namespace kov::history
