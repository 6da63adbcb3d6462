// The History screen's first paint with 10,000 readings: from the H key in
// the main menu to the table drawn (the history opened, the logs taken in,
// the readings read and the first page painted), on the headless machine
// over a real history file. The main menu's own paint, measured the same
// way, stands beside it.
// Usage: history-screen-bench [READINGS]
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "history/history_store.h"
#include "menu/demo_folder.h"
#include "menu/menu.h"
#include "platform/headless/headless_machine.h"
#include "platform/keys.h"

namespace {

using Steady = std::chrono::steady_clock;

// `count` readings of member 1, one a day from 1 January 1990, saved nine
// to a log as the log program would save them.
void fillHistory(kov::headless::HeadlessMachine& hm, const kov::MemberRecord& record, int count) {
  auto store = kov::history::HistoryStore::open(hm.file(std::string(kov::history::kHistoryFileName)));
  const auto member = kov::history::identityOf(1, record);
  int year = 1990, month = 1, day = 1;
  for (int done = 0; done < count;) {
    std::string area;
    for (int k = 0; k < kov::kLogEntryCount && done < count; ++k, ++done) {
      area += kov::logEntryBytes({month, day, year, 40 + done % 30, 150 + done % 40, 60 + done % 25,
                                  110 + done % 70, 70 + done % 40, 180 + done % 60, 100 + done % 90});
      if (++day > 28) {
        day = 1;
        if (++month > 12) {
          month = 1;
          ++year;
        }
      }
    }
    area.resize(kov::LogTable::kAreaSize, ' ');
    store.recordLog(member, kov::LogTable::fromLogArea(area));
  }
}

// Seconds of one menu run with these keys, until it waits for the next.
double timedRun(kov::headless::HeadlessMachine& hm, const std::vector<std::string>& keys) {
  for (const auto& key : keys) hm.keyboard.press(key);
  const auto start = Steady::now();
  hm.run([](kov::Machine& m) { return kov::runMenu(m).status; });
  return std::chrono::duration<double>(Steady::now() - start).count();
}

// The peak resident memory in MB of one menu run with these keys: the
// process's peak is set back to what it holds now (clear_refs 5) first.
double peakOfRun(kov::headless::HeadlessMachine& hm, const std::vector<std::string>& keys) {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  timedRun(hm, keys);
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  }
  return 0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The median of what each run took beyond the other run of its round: the
// two share whatever the machine did meanwhile, which a difference of two
// medians does not (it printed a negative time on a busy machine).
double medianExtra(const std::vector<double>& longer, const std::vector<double>& shorter) {
  std::vector<double> extra;
  for (std::size_t run = 0; run < longer.size(); ++run) extra.push_back(longer[run] - shorter[run]);
  return median(std::move(extra));
}

}  // namespace

int main(int argc, char** argv) {
  const int readings = argc > 1 ? std::atoi(argv[1]) : 10000;
  kov::MemberRecord record;
  record.setTypeLetter('r');
  record.setLastName("Bench");
  record.setFirstName("Betty");
  record.setSexLetter('f');
  record.setHeight(5, 6);

  kov::headless::HeadlessMachine hm;
  hm.writeFile("kov.db2", record.bytes());
  // The first start takes the log in and checks the day's history; the
  // peaks are of later ones.
  timedRun(hm, {"m", "\r"});
  const double emptyPeak = peakOfRun(hm, {"m", "\r", "h"});
  fillHistory(hm, record, readings);
  timedRun(hm, {"m", "\r"});
  const double fullPeak = peakOfRun(hm, {"m", "\r", "h", kov::keys::End});

  constexpr int kRuns = 15;
  std::vector<double> menuOnly, withHistory, withEnd, withPages, withPeriods;
  for (int run = 0; run < kRuns; ++run) {
    menuOnly.push_back(timedRun(hm, {"m", "\r"}));
    withHistory.push_back(timedRun(hm, {"m", "\r", "h"}));
    withEnd.push_back(timedRun(hm, {"m", "\r", "h", kov::keys::End}));
    withPages.push_back(timedRun(
        hm, {"m", "\r", "h", kov::keys::End, kov::keys::PageUp, kov::keys::Home, kov::keys::PageDown}));
    // P twice: the last 12 months, then the last 90 days, each counted and
    // its first page read; End, its oldest page.
    withPeriods.push_back(timedRun(hm, {"m", "\r", "h", "p", "p", kov::keys::End}));
  }
  timedRun(hm, {"m", "\r", "h"});
  if (hm.screen.rowText(20).find(" 1 of " + std::to_string(readings) + " ") == std::string::npos) {
    std::fprintf(stderr, "bench: the History screen did not show %d readings\n", readings);
    return 1;
  }
  // Of that, the store's part: opening the file, counting the readings and
  // reading the first page.
  std::vector<double> storeOnly;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Steady::now();
    const auto store = kov::history::HistoryStore::open(hm.file(std::string(kov::history::kHistoryFileName)));
    const auto member = kov::history::identityOf(1, record);
    const std::size_t count = store.readingCount(member);
    const auto page = store.readingsAfter(member, nullptr, 15);
    storeOnly.push_back(std::chrono::duration<double>(Steady::now() - start).count());
    if (count != static_cast<std::size_t>(readings) || page.empty()) return 1;
  }
  // A period of 90 days in the middle of the history: counted, its newest
  // page, its oldest and the page after its newest.
  std::vector<double> periodOnly;
  const auto middle =
      kov::history::Period::between(std::chrono::year{2100} / 1 / 1, std::chrono::year{2100} / 3 / 31);
  for (int run = 0; run < kRuns; ++run) {
    const auto store = kov::history::HistoryStore::open(hm.file(std::string(kov::history::kHistoryFileName)));
    const auto member = kov::history::identityOf(1, record);
    const auto start = Steady::now();
    const std::size_t count = store.readingCount(member, *middle);
    const auto first = store.readingsAfter(member, nullptr, 15, *middle);
    const auto last = store.readingsBefore(member, nullptr, 15, *middle);
    const auto next = store.readingsAfter(member, &first.back(), 15, *middle);
    periodOnly.push_back(std::chrono::duration<double>(Steady::now() - start).count());
    if (count == 0 || last.empty() || next.empty()) return 1;
  }
  const double menu = median(menuOnly), history = median(withHistory);
  std::printf("History screen, %d readings, median of %d runs:\n", readings, kRuns);
  std::printf("  menu start to the main menu:           %8.2f ms\n", menu * 1000);
  std::printf("  menu start to the History screen:      %8.2f ms\n", history * 1000);
  std::printf("  the History screen's first paint:      %8.2f ms\n",
              medianExtra(withHistory, menuOnly) * 1000);
  std::printf("    of which opening and reading the store: %5.2f ms\n", median(storeOnly) * 1000);
  std::printf("  End, the oldest page:                  %8.2f ms\n",
              medianExtra(withEnd, withHistory) * 1000);
  std::printf("  then PgUp, Home and PgDn, all three:   %8.2f ms\n", medianExtra(withPages, withEnd) * 1000);
  std::printf("  P twice (12 months, 90 days) and End:   %8.2f ms\n",
              medianExtra(withPeriods, withHistory) * 1000);
  std::printf("  a period of 90 days in the store: count, newest, oldest and next page: %5.2f ms\n",
              median(periodOnly) * 1000);
  std::printf(
      "  peak memory, the History screen and End: %6.1f MB (%.1f MB with an empty history,"
      " %+.1f MB)\n",
      fullPeak, emptyPeak, fullPeak - emptyPeak);
  return 0;
}
