#include "menu/saved_notice.h"

#include "platform/cp437.h"

namespace kov {
namespace {

constexpr std::string_view kCut = "...";

// The end of `folder` in `room` cells, from a "/" when the end holds one.
std::string folderEnd(const std::string& folder, std::size_t room) {
  if (folder.size() <= room) return folder;
  if (room <= kCut.size()) return std::string(kCut.substr(0, room));
  std::string end = folder.substr(folder.size() - (room - kCut.size()));
  const std::size_t slash = end.find('/');
  if (slash != std::string::npos && slash + 1 < end.size()) end.erase(0, slash);
  return std::string(kCut) + end;
}

}  // namespace

std::string savedNotice(std::string_view head, std::string_view fileName, const std::filesystem::path& folder,
                        std::string_view tail) {
  const std::string named = std::string(head) + " " + std::string(fileName);
  const std::string in = " in ";
  const std::size_t used = named.size() + in.size() + tail.size();
  // Without room for a few cells of the folder, the name alone.
  if (used + kCut.size() + 2 > kNoticeCells) return named + std::string(tail);
  return named + in + folderEnd(cp437::fromUtf8(folder.string()), kNoticeCells - used) + std::string(tail);
}

}  // namespace kov
