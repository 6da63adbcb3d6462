#pragma once
// One file that holds a data folder's member records, settings and history,
// and putting it back into a folder of its own. The file is an SQLite
// database of the suite's own kind (see kBackedUpFiles for what it holds).
#include <filesystem>
#include <optional>
#include <string>

namespace kov::history {

// Writes the backup of the data folder `folder` to `file`, a new file (0666
// less the umask) that arrives whole or not at all and never goes over a
// file or a link that stands there. The history is copied with SQLite's
// online backup and kov.db2 as no save is changing it, so another copy of
// the suite may go on working meanwhile. Nothing when written; otherwise
// what failed, in words, and no file was made.
std::optional<std::string> backUpDataFolder(const std::filesystem::path& folder,
                                            const std::filesystem::path& file);

// Puts the backup `file` into `folder`, which must be empty or missing (it
// is made, with its missing parents, for its owner alone). The files are
// written into a new folder beside it that then takes its place, so it gets
// all of them or none. Nothing when done; otherwise what failed, in words,
// and nothing was changed.
std::optional<std::string> restoreDataFolder(const std::filesystem::path& file,
                                             const std::filesystem::path& folder);

}  // namespace kov::history
