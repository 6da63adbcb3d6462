#pragma once
// The two pages of the estimate report: the questions with their answers,
// then the ratings with the member's mark and the signs with their needs.
// Lines are code-page-437 bytes without line ends; margins are added when
// the report is printed.
#include <cstdint>
#include <string>
#include <vector>

#include "estimate/estimate_state.h"
#include "platform/devices.h"

namespace kov::estimate {

struct ReportFacts {
  char memberType = ' ';    // a blank when no member record was read
  std::string displayName;  // 23 characters
  const EstimateState* state = nullptr;
  int gaugeLevel = 0;
  std::string reportDate;  // "03-07-1989"
};

inline constexpr int kFirstPageLines = 51;
inline constexpr int kSecondPageLines = 41;

std::vector<std::string> firstReportPage(const ReportFacts& facts);
std::vector<std::string> secondReportPage(const ReportFacts& facts);

// The blank lines around each page, from the dialog's margin and length.
struct ReportMargins {
  std::int16_t topMargin1 = 6;
  std::int16_t fill1 = 9;
  std::int16_t topMargin2 = 6;
  std::int16_t fill2 = 19;
};
ReportMargins reportMargins(std::int16_t topMargin, std::int16_t pageLength);

// Both pages with their margins: one printout, so that a printer that fails
// leaves nothing half printed.
PrintJob estimateReportJob(const ReportFacts& facts, const ReportMargins& margins);

}  // namespace kov::estimate
