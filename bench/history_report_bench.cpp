// Makes the history report of COUNT made-up readings (one a day, values
// that wander) into FILE, so bench/history_report.sh can time it and
// measure its memory: history-report-bench COUNT FILE
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "reports/chart_axes.h"
#include "reports/history_report.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Usage: history-report-bench COUNT FILE\n");
    return 2;
  }
  // Text that is not a number gives 0, and then the loop adds nothing and the report is written
  // from an empty list.
  const int count = std::atoi(argv[1]);
  kov::MemberRecord member;
  member.setFirstName("Anna");
  member.setLastName("Smith");
  member.setSexLetter('f');
  member.setTypeLetter('r');
  member.setHeight(5, 6);
  std::vector<kov::history::Reading> readings;
  const int first = *kov::reports::dayNumber("2000-01-01");
  for (int k = 0; k < count; ++k) {
    kov::history::Reading r;
    r.date = kov::reports::isoDate(first + k);
    r.calendarDate = true;
    // Since 7919 leaves 6 when divided by 41, wave runs 0, 6, 12 and so on, and takes each value
    // from 0 to 40 once in 41 readings.
    const int wave = (k * 7919) % 41;
    // The first value rises by one every 365 readings, 30 to 31 at k = 365. The fourth stays
    // within 105 to 177 and the fifth within 65 to 107.
    r.text = {std::to_string(30 + k / 365),
              std::to_string(150 + wave / 2),
              std::to_string(58 + wave / 2),
              std::to_string(105 + wave + (k % 97) / 3),
              std::to_string(65 + wave / 2 + (k % 89) / 4),
              std::to_string(170 + wave * 2),
              std::to_string(90 + wave * 3)};
    readings.push_back(std::move(r));
  }
  // Timing starts once the readings are built, so only the writing counts.
  const auto start = std::chrono::steady_clock::now();
  kov::reports::writeHistoryReport(argv[2], member, readings, kov::reports::a4Paper(),
                                   std::chrono::year{2026} / 12 / 24);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d readings: report written in %.2f s\n", count, seconds);
  return 0;
}
