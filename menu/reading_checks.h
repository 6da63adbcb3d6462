#pragma once
// What the reading form takes: its boxes, each key checked as it is typed
// (menu/member_checks.h), and the whole form before it is stored, each
// refusal naming the field and why.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "history/reading.h"
#include "history/units.h"
#include "menu/member_checks.h"

namespace kov {

// The boxes in the order the cursor visits them: the date, the time, the
// signs in their own order, the note.
inline constexpr std::size_t kDateBox = 0;
inline constexpr std::size_t kTimeBox = 1;
inline constexpr std::size_t kFirstSignBox = 2;
inline constexpr std::size_t kNoteBox = kFirstSignBox + history::kSignCount;
inline constexpr std::size_t kReadingBoxes = kNoteBox + 1;

// The longest note typed here: the width of its box, one line.
inline constexpr int kNoteWidth = 56;

// The box of each field: its rule, width and name in messages.
const FieldShape& readingBoxShape(std::size_t box);

// The boxes' texts (code page 437, as the screen holds them).
using ReadingFormTexts = std::array<std::string, kReadingBoxes>;
// The form as it shows `reading`.
ReadingFormTexts readingFormTexts(const history::Reading& reading);

struct ReadingProblem {
  std::size_t box;
  std::string message;
};

// `reading` as the form's texts make it, `latest` ("YYYY-MM-DD", a day
// after today) the last date it may have; or the first box that holds what
// cannot be kept, and why. A box left as it was shown keeps what the
// reading held, all of it (a note longer than its box, or with characters
// the screen cannot show).
struct ReadingFormResult {
  std::optional<history::Reading> reading;
  std::optional<ReadingProblem> problem;
};
ReadingFormResult readingFromForm(const history::Reading& reading, const ReadingFormTexts& texts,
                                  std::string_view latest);

// Whether the form changed anything the history keeps of the reading.
bool changesReading(const history::Reading& before, const history::Reading& after);

// The reading as the form shows it to the member: a blank value of an
// imported reading is typed in the unit the member reads that sign in (a
// metric member types kg, not lb); a reading of the log keeps the log's
// units, as it always does.
history::Reading inTypingUnits(const history::Reading& reading, const history::DisplayUnits& units);

}  // namespace kov
