#include "menu/history_export.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <sstream>

#include "reports/csv_export.h"

namespace kov {
namespace {

constexpr int kMostCopies = 999;

std::string namePart(std::string_view lastName) {
  std::string part;
  for (const char c : lastName) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (kept)
      part += c;
    else if (!part.empty() && part.back() != '-')
      part += '-';
  }
  while (!part.empty() && part.back() == '-') part.pop_back();
  return part.empty() ? "member" : part;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::string exportFileName(int recordNumber, std::string_view lastName, std::string_view isoDate, int copy) {
  std::string name = "history-" + std::to_string(recordNumber) + "-" + namePart(lastName) + "-" + std::string(isoDate);
  if (copy > 1) name += "-" + std::to_string(copy);
  return name + ".csv";
}

std::string todayIsoDate() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

ExportResult exportHistory(const std::filesystem::path& folder, int recordNumber, std::string_view lastName,
                           std::string_view isoDate, const std::vector<history::Reading>& oldestFirst) {
  std::ostringstream csv;
  reports::writeCsv(csv, oldestFirst);
  const std::string bytes = csv.str();
  ExportResult result;
  for (int copy = 1; copy <= kMostCopies; ++copy) {
    result.fileName = exportFileName(recordNumber, lastName, isoDate, copy);
    const std::filesystem::path path = folder / result.fileName;
    // O_EXCL: a file of that name, even one made a moment ago, is never replaced.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      result.problem = result.fileName + " cannot be made: " + std::strerror(errno);
      return result;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !written) {
      ::unlink(path.c_str());
      result.problem = result.fileName + " cannot be written: " + std::strerror(written ? errno : error);
      return result;
    }
    result.outcome = ExportResult::Outcome::Written;
    return result;
  }
  result.problem = "too many exports of this day: " + result.fileName + " is taken";
  return result;
}

}  // namespace kov
