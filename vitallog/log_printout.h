#pragma once
// The one-page printed log: a heading, the member, and one line per entry.
#include <string>
#include <string_view>
#include <vector>

#include "core/suite.h"
#include "vitallog/log_state.h"

namespace kov {

inline constexpr int kLogReportLines = 25;

// The 25 lines of the report, 80 characters each (code-page-437 bytes).
std::vector<std::string> logReportLines(char memberType, std::string_view displayName, const LogTable& table);

// Asks for the page set-up, prints the page unless the member cancelled,
// and puts back what the dialog (and a printer failure) covered.
void printLog(Suite& suite, const LogState& state);

}  // namespace kov
