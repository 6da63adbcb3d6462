// INTERIM, to be deleted when the SQLite store lands: a plain-file stand-in
// for HistoryStore so that the History screen can be built and tried.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "history/history_store.h"
#include "menu/interim_csv.h"

namespace kov::history {
namespace {

std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  return text.substr(start);
}

// One line of the file: a reading together with the member it belongs to. The rows of all members
// share one flat list, so finding a member's readings means comparing the whole identity, not just
// the record number.
struct Row {
  MemberIdentity member;
  Reading reading;
};

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Takes month, day and year from fields 1 to 3 and the signs from field 4 on. Fields "2", "29",
// "2024" pass the check, as February then has 28 + 1 days, and give "2024-02-29". With "2023" the
// limit is 28, so the date is kept as "2/29/2023" and is not marked as a calendar date.
Reading readingOf(const LogEntry& entry) {
  Reading reading;
  const std::string month = trimmed(entry.field(1)), day = trimmed(entry.field(2)),
                    year = trimmed(entry.field(3));
  int m = 0, d = 0, y = 0;
  char extra = 0;
  // The closing %c catches anything left after the year: "2024x" makes the count 4, and a blank
  // field makes it less than 3, so exactly 3 means three plain numbers.
  const bool numbers = std::sscanf((month + " " + day + " " + year).c_str(), "%d %d %d%c", &m, &d, &y, &extra) == 3;
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month's range has to be tested before days[m - 1] is read, or a month of 0 or 13 would
  // index outside the table.
  if (numbers && y >= 1000 && m >= 1 && m <= 12 && d >= 1 && d <= days[m - 1] + (m == 2 && isLeap(y) ? 1 : 0)) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    reading.date = text;
    reading.calendarDate = true;
  } else {
    reading.date = month + "/" + day + "/" + year;
  }
  for (std::size_t s = 0; s < kSignCount; ++s) reading.text[s] = trimmed(entry.field(static_cast<int>(s) + 4));
  return reading;
}

}  // namespace

// Names are trimmed so that padding makes no difference when identities are compared. Every
// identity used with the store has to be built this way to match the rows already kept.
MemberIdentity identityOf(int recordNumber, const MemberRecord& record) {
  return {recordNumber, trimmed(record.lastName()), trimmed(record.firstName()), record.sexLetter()};
}

struct HistoryStore::Impl {
  std::filesystem::path file;
  std::optional<std::filesystem::path> movedAside;
  std::vector<Row> rows;
  std::int64_t nextId = 1;

  // Rewrites the whole file from memory, one row a line with tabs between the columns: seven fixed
  // ones, then the signs. load() reads them by position, so a change of order here must be made
  // there too.
  void save() const {
    std::ofstream out(file, std::ios::trunc);
    for (const Row& row : rows) {
      out << row.reading.id << '\t' << row.member.recordNumber << '\t' << row.member.lastName << '\t'
          << row.member.firstName << '\t' << row.member.sex << '\t' << row.reading.date << '\t'
          << row.reading.calendarDate;
      for (const auto& t : row.reading.text) out << '\t' << t;
      out << '\n';
    }
    if (!out) throw HistoryError("The history cannot be written");
  }
  // Appends the file's rows to the list. A line whose id or record number is not a number, a blank
  // line included, makes std::stoll or std::stoi throw, which open() takes as a sign of damage.
  void load() {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      // Splitting yields no part for an empty last column, so a row whose last sign is blank comes
      // back short. Filling up to 7 + kSignCount keeps the indexes below within range.
      std::vector<std::string> parts;
      std::stringstream split(line);
      std::string part;
      while (std::getline(split, part, '\t')) parts.push_back(part);
      while (parts.size() < 7 + kSignCount) parts.emplace_back();
      Row row;
      row.reading.id = std::stoll(parts[0]);
      row.member = {std::stoi(parts[1]), parts[2], parts[3], parts[4].empty() ? ' ' : parts[4][0]};
      row.reading.date = parts[5];
      row.reading.calendarDate = parts[6] == "1";
      for (std::size_t s = 0; s < kSignCount; ++s) row.reading.text[s] = parts[7 + s];
      // Keeps the next id above every id read: after rows 1 and 4 it is 5, so a new reading cannot
      // share a number with a kept one.
      nextId = std::max(nextId, row.reading.id + 1);
      rows.push_back(std::move(row));
    }
  }
};

HistoryStore::HistoryStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
HistoryStore::~HistoryStore() = default;
HistoryStore::HistoryStore(HistoryStore&&) noexcept = default;
HistoryStore& HistoryStore::operator=(HistoryStore&&) noexcept = default;

HistoryStore HistoryStore::open(const std::filesystem::path& file) {
  auto impl = std::make_unique<Impl>();
  impl->file = file;
  if (std::filesystem::exists(file)) {
    // A file that cannot be opened must be told apart from an empty one here. load() would simply
    // find no lines in it, and the save below would then start from an empty list.
    std::ifstream probe(file);
    if (!probe) throw HistoryError("The history cannot be read: " + file.filename().string());
    try {
      impl->load();
    } catch (const std::exception&) {
      const auto aside = std::filesystem::path(file.string() + ".damaged");
      std::filesystem::rename(file, aside);
      impl->movedAside = aside;
      // load() may have added rows before it met the bad line; without this they would be written
      // into the new file.
      impl->rows.clear();
    }
  }
  // Creates the file when there was none, or starts the new one after a damaged file was moved.
  impl->save();
  return HistoryStore(std::move(impl));
}

const std::optional<std::filesystem::path>& HistoryStore::movedAside() const { return impl_->movedAside; }

// Looks for each entry's date among the member's rows. A date not yet held adds a row; a held date
// with other values counts as a correction, and with the same values changes nothing, so recording
// an unchanged log again returns 0 and 0.
Recorded HistoryStore::recordLog(const MemberIdentity& member, const LogTable& log) {
  Recorded recorded;
  for (int k = 1; k <= kLogEntryCount; ++k) {
    if (isEmptyEntry(log.entry(k))) continue;
    Reading reading = readingOf(log.entry(k));
    bool found = false;
    for (Row& row : impl_->rows) {
      if (row.member == member && row.reading.date == reading.date) {
        found = true;
        if (row.reading.text != reading.text) {
          row.reading.text = reading.text;
          ++recorded.corrected;
        }
      }
    }
    if (!found) {
      // An id is given out only when a row is added. A corrected row keeps its own, so the number
      // a caller holds for removeReading() still fits.
      reading.id = impl_->nextId++;
      impl_->rows.push_back({member, reading});
      ++recorded.added;
    }
  }
  impl_->save();
  return recorded;
}

Recorded HistoryStore::takeInMembers(std::string_view wholeRecords) {
  Recorded total;
  // Counts whole records only: with two and a half records in the bytes, n takes 0 and 1 and the
  // rest is left. The record number is the position plus one.
  for (std::size_t n = 0; (n + 1) * MemberRecord::kSize <= wholeRecords.size(); ++n) {
    const auto record = MemberRecord::fromBytes(wholeRecords.substr(n * MemberRecord::kSize, MemberRecord::kSize));
    const Recorded one =
        recordLog(identityOf(static_cast<int>(n) + 1, record), LogTable::fromLogArea(record.logArea()));
    total.added += one.added;
    total.corrected += one.corrected;
  }
  return total;
}

std::vector<Reading> HistoryStore::readings(const MemberIdentity& member) const {
  std::vector<Reading> found;
  for (const Row& row : impl_->rows)
    if (row.member == member) found.push_back(row.reading);
  return found;
}

bool HistoryStore::removeReading(const MemberIdentity& member, std::int64_t readingId) {
  for (auto it = impl_->rows.begin(); it != impl_->rows.end(); ++it) {
    if (it->member == member && it->reading.id == readingId) {
      // Erasing invalidates the iterator, so the loop must not go on afterwards; the return below
      // ends it. The file is rewritten only when a row was removed.
      impl_->rows.erase(it);
      impl_->save();
      return true;
    }
  }
  return false;
}

// Only the identity on the rows changes, so readings already kept under the new details are joined
// without further work, and ids stay as they were.
void HistoryStore::renameMember(const MemberIdentity& before, const MemberIdentity& after) {
  for (Row& row : impl_->rows)
    if (row.member == before) row.member = after;
  impl_->save();
}

}  // namespace kov::history

namespace kov {

// INTERIM CSV writer (no quoting beyond the plain case).
void writeCsv(std::ostream& out, const std::vector<history::Reading>& readings) {
  // The names must stay in the order of Reading::text, which the loop below writes out unnamed
  // after the date. With no readings this header is the whole output.
  out << "date,age,weight,pulse,systolic,diastolic,cholesterol,triglyceride\r\n";
  for (const auto& reading : readings) {
    out << reading.date;
    for (const auto& t : reading.text) out << ',' << t;
    out << "\r\n";
  }
}

}  // namespace kov
