#pragma once
// The suite's hidden marks beside kov.db2 (the day of the last check, what
// was last taken in): hints that save work, never the only guard of it. A
// mark counts only when it is a regular file of this user's, reached
// without a link; one that is not, or that cannot be read or written, costs
// the work it would have saved.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kov::history {

// The mark's bytes (at most `limit` of them), or nothing when there is no
// mark this user may trust.
std::optional<std::string> readOwnMark(const std::filesystem::path& mark, std::size_t limit = 256);

// Writes the mark whole in place (0666 less the umask when it is new). A
// mark of another user, or one that is no file, is left as it is; a write
// that fails is not said: the mark is a hint.
void writeOwnMark(const std::filesystem::path& mark, std::string_view text);

}  // namespace kov::history
