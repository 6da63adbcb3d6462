#include "menu/history_export.h"

#include "core/files.h"
#include "core/local_time.h"
#include "history/calendar_day.h"
#include "platform/errors.h"
#include "reports/csv_export.h"

namespace kov {
namespace {

// "O'Brien" gives "O-Brien". Dashes never start or end the part, and a name without ASCII letters
// or digits becomes "member", so the stem has no empty part.
std::string namePart(std::string_view lastName) {
  std::string part;
  for (const char c : lastName) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (kept)
      part += c;
    else if (!part.empty() && part.back() != '-')
      part += '-';
  }
  while (!part.empty() && part.back() == '-') part.pop_back();
  return part.empty() ? "member" : part;
}

}  // namespace

std::string exportFileStem(int recordNumber, std::string_view lastName, std::string_view isoDate) {
  return "history-" + std::to_string(recordNumber) + "-" + namePart(lastName) + "-" + std::string(isoDate);
}

std::string todayIsoDate() {
  return history::isoText(localDate());
}

ExportResult exportHistory(const std::filesystem::path& folder, int recordNumber, std::string_view lastName,
                           std::string_view isoDate, const history::HistoryStore& store,
                           const history::MemberIdentity& member, const history::Period& period,
                           const history::DisplayUnits& units) {
  ExportResult result;
  try {
    // The lines go into the file as they are read.
    const std::filesystem::path path =
        writeNewFile(folder, "the data folder", exportFileStem(recordNumber, lastName, isoDate), ".csv",
                     [&](const BytePut& put) {
                       result.readings = reports::streamCsv(
                           put, [&](const auto& use) { store.eachReading(member, use, period); }, units);
                     });
    result.fileName = path.filename().string();
    result.outcome = ExportResult::Outcome::Written;
  } catch (const history::HistoryError& error) {
    if (error.mayBeDamage()) throw;  // the caller has the file checked
    result.problem = error.what();
  } catch (const SuiteError& error) {
    result.problem = error.subject();
  }
  return result;
}

}  // namespace kov
