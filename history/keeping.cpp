#include "history/keeping.h"

#include "history/history_check.h"
#include "history/history_store.h"
#include "history/start_look.h"
#include "history/taken_in_mark.h"
#include "platform/errors.h"

namespace kov::history {
namespace {

// The row a message is shown on holds 78 characters between its blanks.
constexpr std::size_t kRowRoom = 78;

// The message as one row holds it: when it is too long the advice after
// its last " - " goes, the finding stays; only then is the end cut.
std::string forTheRow(std::string text) {
  if (text.size() > kRowRoom) {
    const std::size_t advice = text.rfind(" - ");
    if (advice != std::string::npos) text.resize(advice);
  }
  if (text.size() > kRowRoom) text.resize(kRowRoom);
  return text;
}

// Asked after the work is done, so a note from here means the task itself succeeded, in the newly
// started history.
std::optional<std::string> movedNote(const HistoryStore& store) {
  if (!store.movedAside()) return std::nullopt;
  return movedAsideText(*store.movedAside());
}

// Opens the history beside kov.db2 and runs `work` on it. A failure that
// may mean damage is followed by a check of the file, which moves it aside
// when it is damaged; when it is sound `work` runs once more. Returns
// the note on a file moved aside; throws HistoryError.
template <typename Work>
std::optional<std::string> withHistory(const std::filesystem::path& memberFile, Check check, Work work) {
  const std::filesystem::path file = historyFileBeside(memberFile);
  try {
    HistoryStore store = HistoryStore::open(file, check);
    work(store);
    if (check != Check::Cheap) noteCheckedToday(memberFile);
    return movedNote(store);
  } catch (const HistoryError& error) {
    if (!error.mayBeDamage() || check != Check::Cheap) throw;
  }
  if (const auto aside = checkAfterFailure(memberFile)) return movedAsideText(*aside);
  // Sound after all: the failure was of the moment, and may be again.
  HistoryStore store = HistoryStore::open(file);
  work(store);
  return movedNote(store);
}

template <typename Records>
std::optional<std::string> takeIn(const std::filesystem::path& memberFile, const Records& records,
                                  std::optional<std::chrono::milliseconds> budget = std::nullopt,
                                  Check check = Check::Cheap) {
  // The budget counts from the start, so opening the file is part of it.
  std::optional<std::chrono::steady_clock::time_point> stopBy;
  if (budget) stopBy = std::chrono::steady_clock::now() + *budget;
  try {
    std::optional<TakenInMark> left;
    auto note = withHistory(memberFile, check, [&](HistoryStore& store) {
      left = store.takeInMembers(records, stopBy).complete ? markToLeave(store, historyFileBeside(memberFile))
                                                           : std::nullopt;
    });
    // Only now that the store is closed is the history as it was left.
    if (left) noteTakenIn(memberFile, *left);
    return note;
  } catch (const HistoryError& error) {
    return forTheRow(error.what());
  }
}

}  // namespace

std::string movedAsideText(const std::filesystem::path& aside) {
  return "Damaged history moved aside as " + aside.filename().string();
}

std::optional<std::string> keepSavedLog(const std::filesystem::path& memberFile, int recordNumber,
                                        const MemberRecord& record) {
  try {
    return withHistory(memberFile, Check::Cheap, [&](HistoryStore& store) {
      store.recordLog(identityOf(recordNumber, record), LogTable::fromLogArea(record.logArea()));
    });
  } catch (const HistoryError& error) {
    return forTheRow(std::string("Log saved. ") + error.what());
  }
}

std::optional<std::string> takeInMemberFile(const std::filesystem::path& memberFile) {
  std::string records;
  try {
    records = MemberFile(memberFile, memberFile.filename().string()).readAll();
  } catch (const SuiteError& error) {
    return "The history cannot take in the logs: " + error.fullText();
  }
  return takeIn(memberFile, std::string_view(records));
}

std::optional<std::string> takeInMemberFile(const std::filesystem::path& memberFile,
                                            const std::vector<MemberRecord>& members,
                                            std::optional<std::chrono::milliseconds> budget) {
  return takeIn(memberFile, members, budget);
}

std::optional<std::string> takeInAtMenuStart(const std::filesystem::path& memberFile,
                                             const std::vector<MemberRecord>& members,
                                             std::chrono::milliseconds budget) {
  switch (lookAtStart(memberFile, members)) {
    case StartFinding::Unchanged:
      return std::nullopt;
    case StartFinding::CheckDue:
      return takeIn(memberFile, members, budget, Check::Quick);
    case StartFinding::NoMark:
    case StartFinding::HistoryChanged:
    case StartFinding::JournalBeside:
    case StartFinding::OtherRecords:
      break;
  }
  return takeIn(memberFile, members, budget, Check::Cheap);
}

std::optional<std::string> followRenamedMember(const std::filesystem::path& memberFile, int recordNumber,
                                               const MemberRecord& before, const MemberRecord& after) {
  const MemberIdentity was = identityOf(recordNumber, before);
  const MemberIdentity now = identityOf(recordNumber, after);
  if (was == now) return std::nullopt;
  try {
    return withHistory(memberFile, Check::Cheap, [&](HistoryStore& store) { store.renameMember(was, now); });
  } catch (const HistoryError& error) {
    return forTheRow(error.what());
  }
}

}  // namespace kov::history
