#include "history/keeping.h"

#include "history/history_store.h"
#include "platform/errors.h"

namespace kov::history {
namespace {

std::optional<std::string> movedNote(const HistoryStore& store) {
  if (!store.movedAside()) return std::nullopt;
  return movedAsideText(*store.movedAside());
}

template <typename Records>
std::optional<std::string> takeIn(const std::filesystem::path& memberFile, const Records& records,
                                  std::optional<std::chrono::milliseconds> budget = std::nullopt) {
  // The budget counts from the start, so opening the file is part of it.
  std::optional<std::chrono::steady_clock::time_point> stopBy;
  if (budget) stopBy = std::chrono::steady_clock::now() + *budget;
  try {
    HistoryStore store = HistoryStore::open(historyFileBeside(memberFile));
    store.takeInMembers(records, stopBy);
    return movedNote(store);
  } catch (const HistoryError& error) {
    return std::string(error.what());
  }
}

}  // namespace

std::string movedAsideText(const std::filesystem::path& aside) {
  return "Damaged history moved aside as " + aside.filename().string();
}

std::optional<std::string> keepSavedLog(const std::filesystem::path& memberFile, int recordNumber,
                                        const MemberRecord& record) {
  try {
    HistoryStore store = HistoryStore::open(historyFileBeside(memberFile));
    store.recordLog(identityOf(recordNumber, record), LogTable::fromLogArea(record.logArea()));
    return movedNote(store);
  } catch (const HistoryError& error) {
    return std::string("Log saved. ") + error.what();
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

std::optional<std::string> followRenamedMember(const std::filesystem::path& memberFile, int recordNumber,
                                               const MemberRecord& before, const MemberRecord& after) {
  const MemberIdentity was = identityOf(recordNumber, before);
  const MemberIdentity now = identityOf(recordNumber, after);
  if (was == now) return std::nullopt;
  try {
    HistoryStore store = HistoryStore::open(historyFileBeside(memberFile));
    store.renameMember(was, now);
    return movedNote(store);
  } catch (const HistoryError& error) {
    return std::string(error.what());
  }
}

}  // namespace kov::history
