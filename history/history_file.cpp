#include "history/history_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "core/files.h"
#include "core/local_time.h"
#include "history/history_store.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;

constexpr char kSqliteMagic[] = "SQLite format 3";  // and its terminating zero: 16 bytes

[[noreturn]] void cannot(const std::string& doing, const fs::path& file, const std::string& reason) {
  throw HistoryError("The history cannot be " + doing + ": " + file.filename().string() + " " + reason);
}

// A file that is left as it is: short, so that it fits the row it is
// shown on, the advice after " - " going first where it does not.
[[noreturn]] void refuse(const fs::path& file, const std::string& reason) {
  throw HistoryError(std::string(kRefusalLead) + file.filename().string() + " " + reason);
}

std::string errnoReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "may not be used (permissions)";
    case ENOSPC:
      return "cannot be made: the disk is full";
    case EROFS:
      return "cannot be made: the disk is read-only";
    case ENOENT:
    case ENOTDIR:
      return "has no folder to go in";
    default:
      return std::string("cannot be used: ") + std::strerror(error);
  }
}

// Who may have written the history: kov.db2's owner, and whoever else
// kov.db2 lets write. Without a kov.db2, this user as the umask says.
struct Writers {
  uid_t owner = 0;
  gid_t group = 0;            // whose members may write, when 0020 is in othersMayWrite
  mode_t othersMayWrite = 0;  // of 0022
};

mode_t currentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

Writers writersBeside(const fs::path& folder) {
  struct stat members {};
  if (::stat((folder / "kov.db2").c_str(), &members) == 0 && S_ISREG(members.st_mode))
    return {members.st_uid, members.st_gid, static_cast<mode_t>(members.st_mode & 0022)};
  return {::geteuid(), ::getegid(), static_cast<mode_t>(0022 & ~currentUmask())};
}

// Why a file of the history may not be trusted, with what to do; nothing
// when it may.
std::optional<std::string> distrust(const struct stat& info, const Writers& writers) {
  if (!S_ISREG(info.st_mode)) return "is not a regular file - move it away";
  if (info.st_uid != writers.owner) return "is another user's - have it removed";
  // A group that may write it must be the group that may write kov.db2.
  const mode_t mayWrite =
      info.st_gid == writers.group ? writers.othersMayWrite : writers.othersMayWrite & 0002;
  if ((info.st_mode & 0022 & ~mayWrite) != 0) return "is writable by others - chmod go-w it, as kov.db2 is";
  return std::nullopt;
}

// The journals SQLite would read with the file: each is trusted as the
// file is, or the history is not used. True when a journal holds what a
// killed writer left (SQLite rolls it back on opening).
bool checkCompanions(const fs::path& file, const Writers& writers) {
  bool hot = false;
  for (const char* companion : kCompanionSuffixes) {
    const fs::path path = file.string() + companion;
    const FileHandle fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen()) {
      if (errno == ENOENT) continue;
      if (errno == ELOOP) refuse(path, "is a link - the suite makes none; have it removed");
      refuse(path, "cannot be read - have it removed");
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) cannot("opened", path, errnoReason(errno));
    if (const auto reason = distrust(info, writers)) refuse(path, *reason);
    if (std::string_view(companion) == "-journal" && info.st_size > 0) hot = true;
  }
  return hot;
}

// The system's VFS with its opening of journals looked at first.
struct TrustingVfs {
  sqlite3_vfs vfs;  // first: SQLite hands back its address
  sqlite3_vfs* base;
};
constexpr const char* kTrustingVfs = "kov-trusting";

// A journal or WAL of `database` is trusted as the history itself is, with
// the history (checked when it was opened) standing for kov.db2.
bool companionTrusted(const char* path, int flags) {
  const std::string_view name(path);
  const std::string_view suffix = (flags & SQLITE_OPEN_WAL) != 0 ? "-wal" : "-journal";
  struct stat companion {};
  if (::lstat(path, &companion) != 0) return errno == ENOENT;  // SQLite makes a new one
  struct stat database {};
  if (!name.ends_with(suffix) ||
      ::stat(std::string(name.substr(0, name.size() - suffix.size())).c_str(), &database) != 0)
    return false;
  const Writers writers{database.st_uid, database.st_gid, static_cast<mode_t>(database.st_mode & 0022)};
  return !distrust(companion, writers);
}

int trustingOpen(sqlite3_vfs* vfs, const char* path, sqlite3_file* file, int flags, int* outFlags) {
  sqlite3_vfs* base = reinterpret_cast<TrustingVfs*>(vfs)->base;
  if (path != nullptr && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) != 0 &&
      !companionTrusted(path, flags)) {
    // SQLite's file stays unopened: nothing of its methods may run.
    file->pMethods = nullptr;
    return SQLITE_CANTOPEN;
  }
  return base->xOpen(base, path, file, flags, outFlags);
}

std::string stamp() {
  return localTimeText("%Y%m%d-%H%M");
}

}  // namespace

const char* trustingVfsName() {
  // Set up once and never changed after: SQLite keeps the address.
  static TrustingVfs trusting = [] {
    TrustingVfs made{};
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    if (base == nullptr) return made;
    made.vfs = *base;
    made.vfs.pNext = nullptr;
    made.vfs.zName = kTrustingVfs;
    made.vfs.xOpen = trustingOpen;
    made.base = base;
    return made;
  }();
  static const bool registered =
      trusting.base != nullptr && sqlite3_vfs_register(&trusting.vfs, 0) == SQLITE_OK;
  return registered ? kTrustingVfs : nullptr;
}

PreparedFile prepareHistoryFile(const fs::path& file, bool mayCreate) {
  const Writers writers = writersBeside(file.parent_path().empty() ? fs::path(".") : file.parent_path());
  PreparedFile prepared;
  prepared.path = file;
  struct stat link {};
  if (::lstat(file.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    // A link of another user could lead the readings anywhere.
    if (link.st_uid != writers.owner) refuse(file, "is another user's link - have it removed");
    prepared.path = linkTarget(file);
  }
  // O_NONBLOCK: a FIFO of that name must not hold the program in open().
  FileHandle fd(::open(prepared.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd.isOpen() && errno == ENOENT) {
    // Nothing is made through a link: it most likely leads to a drive that
    // is not mounted.
    if (prepared.path != file) refuse(file, "is a link to a missing file - is its drive there?");
    if (!mayCreate) cannot("read", file, "is not there");
    // The mode counts only when O_CREAT makes the file (less the umask).
    fd = FileHandle(
        ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    prepared.created = fd.isOpen();
    if (!fd.isOpen() && errno == EEXIST)
      fd = FileHandle(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  }
  if (!fd.isOpen()) cannot("opened", file, errnoReason(errno));
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) cannot("opened", file, errnoReason(errno));
  // Made by root in a member's folder: it is the member's, as kov.db2 is.
  if (prepared.created && (info.st_uid != writers.owner || info.st_gid != writers.group) &&
      ::fchown(fd.get(), writers.owner, writers.group) == 0) {
    info.st_uid = writers.owner;
    info.st_gid = writers.group;
  }
  if (S_ISDIR(info.st_mode)) cannot("opened", file, "is a folder");
  if (const auto reason = distrust(info, writers)) refuse(file, *reason);
  prepared.identity = {info.st_dev, info.st_ino};
  if (info.st_size > 0) {
    char header[sizeof kSqliteMagic] = {};
    const ssize_t got = ::pread(fd.get(), header, sizeof header, 0);
    prepared.notADatabase = got != static_cast<ssize_t>(sizeof header) ||
                            std::memcmp(header, kSqliteMagic, sizeof header) != 0 || info.st_size < 512;
  }
  prepared.hotJournal = checkCompanions(prepared.path, writers);
  return prepared;
}

void removeUnstarted(const PreparedFile& prepared) {
  struct stat info {};
  if (!prepared.created || ::lstat(prepared.path.c_str(), &info) != 0) return;
  if (FileIdentity{info.st_dev, info.st_ino} == prepared.identity && S_ISREG(info.st_mode) &&
      info.st_size == 0)
    ::unlink(prepared.path.c_str());
}

std::optional<fs::path> moveAsideDamaged(const fs::path& file, const FileIdentity& found) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || FileIdentity{info.st_dev, info.st_ino} != found)
    return std::nullopt;
  const std::string base = file.string() + ".damaged-" + stamp();
  for (int n = 1; n < 100; ++n) {
    const fs::path aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (!renameNoReplace(file, aside)) {
      if (errno == EEXIST) continue;
      cannot("started anew", file, "is damaged and " + errnoReason(errno));
    }
    // A journal left beside must never be played into the new file.
    for (const char* companion : kCompanionSuffixes) {
      const fs::path from = file.string() + companion;
      if (::access(from.c_str(), F_OK) == 0) renameNoReplace(from, aside.string() + companion);
    }
    return aside;
  }
  cannot("started anew", file, "is damaged and no name is free to move it to");
}

}  // namespace kov::history
