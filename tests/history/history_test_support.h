#pragma once
// Logs and members for the history's tests, and a folder to keep them in.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/log_entry.h"
#include "core/member.h"
#include "history/history_store.h"
#include "tests/support/suite_files.h"

namespace kov::test {

// A log whose entries 1, 2, ... are `entries`.
LogTable logOf(const std::vector<LogEntry>& entries);
// A member record with these names, sex and log.
MemberRecord memberWith(std::string_view last, std::string_view first, char sex, const LogTable& log = {});
// The whole records of kov.db2.
std::string wholeRecords(const std::vector<MemberRecord>& records);

// "date age weight ..." of each reading: what a test compares.
std::vector<std::string> summary(const std::vector<history::Reading>& readings);

}  // namespace kov::test
