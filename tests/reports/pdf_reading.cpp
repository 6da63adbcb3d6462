#include "tests/reports/pdf_reading.h"

#include <cstdio>
#include <stdexcept>

namespace kov::test {
namespace {

std::string output(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return text;
}

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace

std::vector<std::string> pdfPages(const std::filesystem::path& pdf) {
  const std::string text = output("pdftotext -layout -enc UTF-8 " + quoted(pdf) + " -");
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\f', start)) != std::string::npos; start = feed + 1) {
    pages.push_back(text.substr(start, feed - start));
  }
  if (text.find_first_not_of("\n", start) != std::string::npos) pages.push_back(text.substr(start));
  return pages;
}

std::string pdfInfo(const std::filesystem::path& pdf) { return output("pdfinfo " + quoted(pdf)); }

int pdfPageCount(const std::filesystem::path& pdf) {
  const std::string info = pdfInfo(pdf);
  const auto at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  return std::stoi(info.substr(at + 6));
}

std::vector<std::string> trimmedLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    const auto first = line.find_first_not_of(" \r");
    if (first != std::string_view::npos) {
      line = line.substr(first, line.find_last_not_of(" \r") - first + 1);
      lines.emplace_back(line);
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace kov::test
