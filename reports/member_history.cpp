#include "reports/member_history.h"

#include "history/history_check.h"
#include "history/history_store.h"
#include "platform/errors.h"

namespace kov::reports {

void tellHistoryFailure(const std::filesystem::path& dataFolder, const history::HistoryError& error,
                        std::ostream& err) {
  err << "vorn: " << error.what() << "\n";
  if (const auto note = history::afterFailureNote(error, dataFolder / "kov.db2"))
    err << "vorn: " << *note << "\n";
}

std::optional<OpenMemberHistory> openMemberHistory(const std::filesystem::path& dataFolder, int memberNumber,
                                                   std::ostream& err) {
  const std::filesystem::path memberPath = dataFolder / "kov.db2";
  std::string records;
  try {
    records = MemberFile(memberPath, "kov.db2").readAll();
  } catch (const SuiteError& error) {
    if (error.failure() == Failure::FileNotFound) {
      err << "vorn: there are no members: " << dataFolder.string() << " holds no kov.db2\n";
    } else {
      err << "vorn: " << error.fullText() << "\n";
    }
    return std::nullopt;
  }
  const auto count = static_cast<int>(records.size() / MemberRecord::kSize);
  if (memberNumber < 1 || memberNumber > count) {
    err << "vorn: there is no member " << memberNumber << " (kov.db2 holds " << count
        << (count == 1 ? " member)\n" : " members)\n");
    return std::nullopt;
  }
  const auto at = static_cast<std::size_t>(memberNumber - 1) * MemberRecord::kSize;
  const MemberRecord record =
      MemberRecord::fromBytes(std::string_view(records).substr(at, MemberRecord::kSize));
  try {
    history::HistoryStore store = history::HistoryStore::open(history::historyFileBeside(memberPath));
    if (store.movedAside()) {
      err << "vorn: the damaged history was moved aside as " << store.movedAside()->filename().string()
          << "\n";
    }
    store.takeInMembers(records);
    return OpenMemberHistory{record, history::identityOf(memberNumber, record), std::move(store)};
  } catch (const history::HistoryError& error) {
    tellHistoryFailure(dataFolder, error, err);
    return std::nullopt;
  }
}

MemberHistory readingsWithin(const history::HistoryStore& store, const MemberRecord& record,
                             const history::MemberIdentity& member, const history::Period& period) {
  MemberHistory history{record, store.readings(member, period), std::nullopt};
  if (!period.whole()) {
    history::AverageSums whole;
    store.eachReading(member, [&](const history::Reading& reading) { whole.add(reading); });
    history.wholeHistory = whole.averages();
  }
  return history;
}

std::optional<MemberHistory> readMemberHistory(const std::filesystem::path& dataFolder, int memberNumber,
                                               std::ostream& err, const history::Period& period) {
  auto open = openMemberHistory(dataFolder, memberNumber, err);
  if (!open) return std::nullopt;
  try {
    return readingsWithin(open->store, open->record, open->identity, period);
  } catch (const history::HistoryError& error) {
    open.reset();  // closed before the file is checked
    tellHistoryFailure(dataFolder, error, err);
    return std::nullopt;
  }
}

}  // namespace kov::reports
