// Any keys into the menu program, in a new folder or one with members: it
// never changes a member's log or the bytes beyond the form's fields, adds
// records only after the last, keeps kov.cnf and kov.ovl readable, starts
// only the suite's programs with a hand-off that fits them, and leaves
// nothing behind but the history and its CSV exports.
#include <cstdint>
#include <span>
#include <string>

#include "core/handoff.h"
#include "core/log_entry.h"
#include "core/member.h"
#include "core/settings.h"
#include "history/unit_settings.h"
#include "menu/menu.h"
#include "platform/errors.h"
#include "reports/csv_export.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/key_stream.h"
#include "tests/fuzz/menu_fixture.h"
#include "tests/fuzz/program_fuzz.h"

namespace {

using kov::MemberRecord;
using kov::headless::RunResult;

constexpr std::size_t kFormEnd = 42;  // bytes 0 and 2 to 41 are the member form's

// Whether the text can be read as settings or as a hand-off. Only a SuiteError counts as
// unreadable; another exception passes through and ends the run as a failure.
bool parses(const std::string& text, bool settings) {
  try {
    if (settings) {
      kov::parseDisplaySettings(text);
    } else {
      kov::parseHandoff(text);
    }
    return true;
  } catch (const kov::SuiteError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  kov::headless::HeadlessMachine hm;
  const kov::fuzz::MenuFolder folder = kov::fuzz::menuFolder(hm, data[0]);
  const std::string& db2 = folder.db2;
  const std::string& cnf = folder.cnf;
  const std::string& ovl = folder.ovl;
  const auto keys = kov::fuzz::keysFrom(std::span(data + 1, size - 1), kov::fuzz::menuKeys());
  kov::fuzz::queueKeys(hm, keys);

  kov::ProgramEnd end;
  const RunResult result = hm.run([&](kov::Machine& m) {
    end = kov::runMenu(m);
    return end.status;
  });

  const std::string db2After = hm.readFile("kov.db2");
  FUZZ_CHECK(db2After.size() % MemberRecord::kSize == 0);
  FUZZ_CHECK(db2After.size() >= db2.size());
  const int count = static_cast<int>(db2After.size() / MemberRecord::kSize);
  for (std::size_t at = 0; at < db2After.size(); at += MemberRecord::kSize) {
    const std::string now = db2After.substr(at, MemberRecord::kSize);
    const std::string was =
        at < db2.size() ? db2.substr(at, MemberRecord::kSize) : std::string(MemberRecord::kSize, ' ');
    FUZZ_CHECK(now[1] == was[1]);
    FUZZ_CHECK(now.substr(kFormEnd) == was.substr(kFormEnd));
    if (now != was) {
      const char type = now[0];
      FUZZ_CHECK(type == 'r' || type == 'w' || type == 'c');
    }
  }

  const std::string cnfAfter = hm.readFile("kov.cnf");
  FUZZ_CHECK(cnfAfter == cnf || parses(cnfAfter, true));
  const std::string ovlAfter = hm.readFile("kov.ovl");
  if (ovlAfter != ovl)
    FUZZ_CHECK(parses(ovlAfter, false) && kov::formatHandoff(kov::parseHandoff(ovlAfter)) == ovlAfter);

  if (result.end == RunResult::End::Replaced) {
    const kov::HandoffState handed = kov::parseHandoff(ovlAfter);
    if (result.program == "vitallog") {
      FUZZ_CHECK(handed.modeLetter == "l" || handed.modeLetter == "p");
      FUZZ_CHECK(handed.recordNumber >= 1 && handed.recordNumber <= count);
      if (handed.modeLetter == "p") {
        const auto record = MemberRecord::fromBytes(std::string_view(db2After).substr(
            (handed.recordNumber - 1) * MemberRecord::kSize, MemberRecord::kSize));
        const kov::LogTable log = kov::LogTable::fromLogArea(record.logArea());
        bool complete = false;
        for (int k = 1; k <= kov::kLogEntryCount; ++k)
          complete = complete || kov::isCompleteEntry(log.entry(k));
        FUZZ_CHECK(complete);
      }
    } else {
      FUZZ_CHECK(result.program == "estimate");
      FUZZ_CHECK(handed.modeLetter == "e");
      FUZZ_CHECK(handed.recordNumber >= 0 && handed.recordNumber <= count);
      FUZZ_CHECK(handed.recordNumber > 0 || !handed.personName.empty());
    }
  }
  if (result.end == RunResult::End::Returned) FUZZ_CHECK(end.status == 0 || end.status == 2);
  // The units the Settings screen stored read back whole, and the exports
  // are in them.
  const kov::history::SuiteSettingsRead units =
      kov::history::readSuiteSettings(hm.dir(), kov::history::UnitSystem::Us);
  FUZZ_CHECK(units.problem.empty());
  // Beyond the data files and the marks of the day's history check and of
  // the last take-in only the History screen's CSV exports and PDF
  // reports, each a whole one.
  for (const std::string& name : kov::fuzz::strayFiles(
           hm.dir(), {"kov.db2", "kov.cnf", "kov.ovl", "kov-history.sqlite", ".kov-history.checked",
                      ".kov-history.taken-in", std::string(kov::history::kSuiteSettingsFile)})) {
    const bool pdf = name.ends_with(".pdf");
    FUZZ_CHECK(name.starts_with("history-") && (pdf || name.ends_with(".csv")) &&
               name.find('/') == std::string::npos);
    const std::string bytes = hm.readFile(name);
    if (pdf)
      FUZZ_CHECK(bytes.starts_with("%PDF-") && bytes.find("%%EOF") != std::string::npos);
    else
      FUZZ_CHECK(bytes.starts_with(kov::reports::csvHeader(units.settings.units) + "\r\n"));
  }
  return 0;
}
