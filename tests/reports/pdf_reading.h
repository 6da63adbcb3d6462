#pragma once
// PDFs read back with poppler's tools, as a doctor's software would read them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kov::test {

// The text of each page, by `pdftotext -layout`.
std::vector<std::string> pdfPages(const std::filesystem::path& pdf);
// What `pdfinfo` says.
std::string pdfInfo(const std::filesystem::path& pdf);
int pdfPageCount(const std::filesystem::path& pdf);

// The lines of `text` that hold anything, without blanks at either end.
std::vector<std::string> trimmedLines(std::string_view text);

}  // namespace kov::test
