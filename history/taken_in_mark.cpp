#include "history/taken_in_mark.h"

#include <sys/stat.h>

#include <charconv>
#include <sstream>

#include "history/history_store.h"
#include "history/own_mark.h"

namespace kov::history {
namespace {

namespace fs = std::filesystem;

// Hidden, as the check mark is: nobody needs to look at it.
constexpr const char* kTakenInMark = ".kov-history.taken-in";
// The first word: a mark of another layout is no mark.
constexpr std::string_view kLayout = "kov-taken-in-1";

fs::path markBeside(const fs::path& memberFile) {
  return memberFile.parent_path() / kTakenInMark;
}

// Reads one number and the blank (or, last, the line's end) after it.
template <typename Number>
bool take(std::string_view& text, Number& into, char after) {
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, into);
  if (error != std::errc() || next == end || *next != after) return false;
  text.remove_prefix(static_cast<std::size_t>(next - text.data()) + 1);
  return true;
}

}  // namespace

std::optional<FileStanding> standingOf(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileStanding{info.st_dev,          info.st_ino,  info.st_size, info.st_mtim.tv_sec,
                      info.st_mtim.tv_nsec, info.st_mode, info.st_uid,  info.st_gid};
}

std::string markText(const TakenInMark& mark) {
  const FileStanding& h = mark.history;
  std::ostringstream text;
  text << kLayout << ' ' << mark.recordsHash << ' ' << h.device << ' ' << h.inode << ' ' << h.size << ' '
       << h.mtimeSeconds << ' ' << h.mtimeNanoseconds << ' ' << h.mode << ' ' << h.owner << ' ' << h.group
       << '\n';
  return text.str();
}

std::optional<TakenInMark> parseMark(std::string_view text) {
  if (!text.starts_with(kLayout) || text.size() == kLayout.size() || text[kLayout.size()] != ' ')
    return std::nullopt;
  text.remove_prefix(kLayout.size() + 1);
  TakenInMark mark;
  FileStanding& h = mark.history;
  // The line's end comes last: a mark cut short anywhere lacks it.
  const bool whole = take(text, mark.recordsHash, ' ') && take(text, h.device, ' ') &&
                     take(text, h.inode, ' ') && take(text, h.size, ' ') && take(text, h.mtimeSeconds, ' ') &&
                     take(text, h.mtimeNanoseconds, ' ') && take(text, h.mode, ' ') &&
                     take(text, h.owner, ' ') && take(text, h.group, '\n') && text.empty();
  if (!whole) return std::nullopt;
  return mark;
}

std::optional<TakenInMark> readTakenInMark(const fs::path& memberFile) {
  const std::optional<std::string> text = readOwnMark(markBeside(memberFile));
  if (!text) return std::nullopt;
  return parseMark(*text);
}

std::optional<TakenInMark> markToLeave(const HistoryStore& store, const fs::path& historyFile) {
  std::optional<FileStanding> seen;
  std::optional<std::int64_t> row;
  try {
    row = store.recordsTakenIn([&] { seen = standingOf(historyFile); });
  } catch (const HistoryError&) {
    return std::nullopt;  // the take-in itself went well: no mark, one open more
  }
  const FileIdentity& opened = store.fileIdentity();
  if (!row || !seen || FileIdentity{seen->device, seen->inode} != opened) return std::nullopt;
  return TakenInMark{*row, *seen};
}

void noteTakenIn(const fs::path& memberFile, const TakenInMark& mark) {
  if (standingOf(historyFileBeside(memberFile)) != mark.history) return;
  writeOwnMark(markBeside(memberFile), markText(mark));
}

}  // namespace kov::history
