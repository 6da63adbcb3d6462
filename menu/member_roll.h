#pragma once
// The members of kov.db2 as the menu lists them, and what the menu needs to
// know about a record before it starts a program for it.
#include <filesystem>
#include <string>
#include <vector>

#include "core/member.h"

namespace kov {

// Record numbers travel in kov.ovl as 16-bit numbers.
inline constexpr int kMostMembers = MemberFile::kMostRecords;

// Every record of kov.db2. Throws SuiteError: FileNotFound, DiskNotReady
// when it cannot be read, BadFileFormat when it is not a whole number of
// records or holds more than can be numbered. `name` names the file.
std::vector<MemberRecord> readMemberRoll(const std::filesystem::path& path, const std::string& name);

// "Runner", "Walker", "Cycler", or the letter itself for any other.
std::string memberTypeName(char typeLetter);
// "5'10\"", or "?" when no height is stored.
std::string heightText(const MemberRecord& record);

// Whether one of the nine log entries has all ten fields filled, which the
// precise analysis needs.
bool hasCompleteLogEntry(const MemberRecord& record);

}  // namespace kov
