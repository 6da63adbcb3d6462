#pragma once
// Files that a write killed halfway leaves behind, and their removal. Every
// file written beside a data file is locked by its writer while it is
// written; a start that can take the lock knows that no copy of the suite
// is writing it any more.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kov {

inline constexpr std::size_t kTempSuffixLength = 6;

// ".kov.cnf.Ab3dE9": the name of a file written beside `base`.
std::string tempFileName(const std::string& base, const std::string& suffix);

// Locks the new file `fd` for as long as it stays open. False when it was
// removed as a leftover between its making and the lock: make another.
bool lockWhileWriting(int fd);

// Removes, from `folder`, the unfinished files written beside the files
// named in `bases` (and beside their record copies ".kov.db2.N.new") that
// belong to this user and that no writer holds. Returns how many went.
int removeLeftovers(const std::filesystem::path& folder, const std::vector<std::string>& bases);

}  // namespace kov
