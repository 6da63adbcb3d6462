// The menu's start with a full kov.db2 (32,767 members, nine dated entries
// each) and the history's take-in of it: the first start (every reading new),
// a start with nothing changed, and a start after one member's log changed.
// The menu runs on the headless machine up to its first key.
// Usage: history-start-bench [MEMBERS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "core/log_entry.h"
#include "history/history_store.h"
#include "history/keeping.h"
#include "menu/member_roll.h"
#include "menu/menu.h"
#include "platform/headless/headless_machine.h"

namespace {

using Steady = std::chrono::steady_clock;
using namespace kov;

// The CPU time of the last measurement: on a busy machine the wall time
// also counts the waits for a core.
double lastCpu = 0;

template <typename Work>
double seconds(Work work) {
  const auto start = Steady::now();
  const std::clock_t cpuStart = std::clock();
  work();
  lastCpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  return std::chrono::duration<double>(Steady::now() - start).count();
}

std::string field(int value, int width) {
  std::string text = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

MemberRecord member(int n) {
  MemberRecord record;
  record.setTypeLetter("rwc"[n % 3]);
  record.setLastName("Member" + std::to_string(n));
  record.setFirstName("First");
  record.setSexLetter(n % 2 == 0 ? 'f' : 'm');
  record.setHeight(5, static_cast<std::int16_t>(n % 12));
  LogTable log;
  for (int k = 1; k <= kLogEntryCount; ++k) {
    LogEntry& e = log.entry(k);
    e.setField(log_field::kMonth, field(k, 2));
    e.setField(log_field::kDay, field(n % 28 + 1, 2));
    e.setField(log_field::kYear, "2026");
    e.setField(log_field::kAge, field(20 + n % 60, 3));
    e.setField(log_field::kWeight, field(120 + n % 100, 3));
    e.setField(log_field::kPulse, field(60 + k, 3));
    e.setField(log_field::kSystolic, field(110 + k, 3));
    e.setField(log_field::kDiastolic, field(70 + k, 3));
    e.setField(log_field::kCholesterol, field(180 + k, 3));
    e.setField(log_field::kTriglyceride, field(140 + k, 3));
  }
  record.setLogArea(log.logArea());
  return record;
}

double menuStart(headless::HeadlessMachine& hm) {
  return seconds([&] { hm.run([](Machine& m) { return runMenu(m).status; }); });
}

// As the menu does it: kov.db2 as the menu has just read it.
double takeIn(headless::HeadlessMachine& hm) {
  const std::vector<MemberRecord> members = readMemberRoll(hm.file("kov.db2"), "kov.db2");
  return seconds([&] {
    if (auto failure = history::takeInMemberFile(hm.file("kov.db2"), members)) {
      std::fprintf(stderr, "take-in failed: %s\n", failure->c_str());
      std::exit(1);
    }
  });
}

// Whether a take-in after the menu's starts still finds readings to add.
bool takeInComplete(headless::HeadlessMachine& hm) {
  const std::vector<MemberRecord> members = readMemberRoll(hm.file("kov.db2"), "kov.db2");
  std::string records;
  for (const MemberRecord& m : members) records += m.bytes();
  history::HistoryStore store = history::HistoryStore::open(hm.file("kov-history.sqlite"));
  return store.takeInMembers(records, std::chrono::steady_clock::now()).added == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int members = argc > 1 ? std::atoi(argv[1]) : kMostMembers;
  headless::HeadlessMachine hm;
  {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(members) * MemberRecord::kSize);
    for (int n = 1; n <= members; ++n) bytes += member(n).bytes();
    std::ofstream(hm.file("kov.db2"), std::ios::binary) << bytes;
  }
  std::ofstream(hm.file("kov.cnf")) << "\"1\",\"2\",\"3\",\"1\",\"0\"\r\n";
  std::printf("kov.db2: %d members, %d dated entries each\n\n", members, kLogEntryCount);

  const double roll = seconds([&] { readMemberRoll(hm.file("kov.db2"), "kov.db2"); });
  std::printf("reading kov.db2 (what the start did before the history): %.3f s\n\n", roll);

  std::printf("%-40s %10s %10s %10s\n", "", "take-in", "(cpu)", "menu start");
  const double firstTakeIn = takeIn(hm);
  const double firstCpu = lastCpu;
  std::filesystem::remove(hm.file("kov-history.sqlite"));
  const double firstMenu = menuStart(hm);
  std::printf("%-40s %8.3f s %8.3f s %8.3f s\n", "first start (every reading new)", firstTakeIn, firstCpu,
              firstMenu);
  // The menu's own start gives the take-in a budget: a first start of a full
  // kov.db2 is spread over a few starts.
  std::filesystem::remove(hm.file("kov-history.sqlite"));
  for (int start = 1; start <= 20; ++start) {
    const double budgeted = menuStart(hm);
    const bool done = takeInComplete(hm);
    std::printf("%-40s %8s   %8s   %8.3f s%s\n", ("first use, menu start " + std::to_string(start)).c_str(),
                "", "", budgeted, done ? "  (all taken in)" : "");
    if (done) break;
  }
  const double sameTakeIn = takeIn(hm);
  const double sameCpu = lastCpu;
  const double sameMenu = menuStart(hm);
  std::printf("%-40s %8.3f s %8.3f s %8.3f s\n", "next start, nothing changed", sameTakeIn, sameCpu,
              sameMenu);

  // One member's log saved by an older copy of the suite.
  {
    std::fstream file(hm.file("kov.db2"), std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(MemberRecord::kSize * static_cast<std::size_t>(members / 2) +
                                           MemberRecord::kLogAreaOffset + 11));
    file << "199";
  }
  const double oneTakeIn = takeIn(hm);
  std::printf("%-40s %8.3f s %8.3f s\n", "next start, one member's log changed", oneTakeIn, lastCpu);
  const double open = seconds([&] { history::HistoryStore::open(hm.file("kov-history.sqlite")); });
  std::printf("%-40s %8.3f s %8.3f s\n", "of which opening and checking the file", open, lastCpu);
  // What one log save adds to the log program's save: the history's part.
  {
    MemberRecord saved = member(members / 3);
    LogTable log = LogTable::fromLogArea(saved.logArea());
    log.entry(1).setField(log_field::kWeight, "201");
    saved.setLogArea(log.logArea());
    const double save = seconds([&] {
      if (auto failure = history::keepSavedLog(hm.file("kov.db2"), members / 3, saved)) {
        std::fprintf(stderr, "log save failed: %s\n", failure->c_str());
        std::exit(1);
      }
    });
    std::printf("%-40s %8.3f s %8.3f s   goal: 0.020 s\n", "the history's part of one log save", save,
                lastCpu);
  }
  std::printf("history file: %.1f MB\n",
              static_cast<double>(std::filesystem::file_size(hm.file("kov-history.sqlite"))) / 1e6);
  std::printf(
      "\ngoal: every menu start under 0.5 s more than reading kov.db2 (the take-in's budget is 0.3 s);\n"
      "a start with nothing changed under 0.060 s (bench/lean_start.py menu sets it beside dialog --menu)\n");
  return 0;
}
