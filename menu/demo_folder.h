#pragma once
// A data folder for trying the suite out: two members, one of them with a
// log of dated entries, so that every program has something to show.
#include <filesystem>
#include <string>

#include "core/member.h"

namespace kov {

struct LogValues {
  int month, day, year;
  int age, weight, pulse, systolic, diastolic, cholesterol, triglyceride;
};

// One 29-byte log entry: ten fixed-width fields, numbers right-aligned.
std::string logEntryBytes(const LogValues& values);

// The demonstration members, log areas filled.
MemberRecord demoRunner();
MemberRecord demoWalker();

enum class DemoResult { Made, AlreadyThere };

// Writes kov.cnf, kov.db2 and kov.ovl into `folder` (made when missing). A
// folder that already holds kov.db2 is left as it is. Throws SuiteError when
// a file cannot be written.
DemoResult makeDemoFolder(const std::filesystem::path& folder);

}  // namespace kov
