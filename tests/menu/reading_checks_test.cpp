// The reading form's checks: what a box makes of the reading, and that a
// box left as it was keeps all of what it held, even where the box showed
// only part of it.
#include "menu/reading_checks.h"

#include <gtest/gtest.h>

#include "history/signs.h"
#include "history/units.h"
#include "platform/cp437.h"

namespace kov {
namespace {

using history::Reading;
using history::Sign;

constexpr const char* kLatest = "2026-03-02";

Reading importedInKg() {
  Reading r;
  r.date = "2026-03-01";
  r.calendarDate = true;
  r.time = "07:34:49";
  r.utcOffsetMinutes = 60;
  r.text = {"", "72.4", "66", "131", "85", "", ""};
  r.unit[static_cast<std::size_t>(Sign::Weight)] = "kg";
  r.note = "nach dem Lauf";
  r.sourceFormat = "withings-bp";
  r.sourceFile = "bp.csv";
  return r;
}

// A note longer than its box, as a file may bring one.
Reading withLongNote() {
  Reading r = importedInKg();
  r.note = "Nach dem Lauf, müde und durstig, 28 °C im Schatten und kein Wind den ganzen Tag";
  return r;
}

std::size_t signBox(Sign sign) {
  return kFirstSignBox + static_cast<std::size_t>(sign);
}

TEST(ReadingChecks, WhatTheBoxesMakeOfTheReading) {
  const Reading before = importedInKg();
  const Reading longNote = withLongNote();
  // Values a little out of range that the history holds: the metric
  // export's 18.1 kg for the log's 40 lb, taken back in; a log's 30 lb.
  Reading rounded = importedInKg();
  rounded.text[static_cast<std::size_t>(Sign::Weight)] = "18.1";
  Reading ofTheLog;
  ofTheLog.date = "2026-02-01";
  ofTheLog.calendarDate = true;
  ofTheLog.entry = 3;
  ofTheLog.text = {"45", "30", "70", "", "", "", ""};
  struct Case {
    const char* what;
    const Reading& before;
    std::vector<std::pair<std::size_t, std::string>> typed;  // box, its new text (code page 437)
    std::function<bool(const Reading&)> holds;
  };
  const Case cases[] = {
      {"nothing changed keeps all, the long note and the seconds too",
       longNote,
       {},
       [&](const Reading& r) {
         return r.note == longNote.note && r.time == "07:34:49" && r.text == longNote.text;
       }},
      {"a weight in kg is checked in kg",
       before,
       {{signBox(Sign::Weight), "19"}},
       [](const Reading& r) { return r.typed(Sign::Weight) == "19" && r.unitOf(Sign::Weight) == "kg"; }},
      {"a time corrected keeps the file's offset",
       before,
       {{kTimeBox, "8:34"}},
       [](const Reading& r) { return r.time == "08:34" && r.utcOffsetMinutes == 60; }},
      {"a time blanked keeps no offset",
       before,
       {{kTimeBox, ""}},
       [](const Reading& r) { return r.time.empty() && !r.utcOffsetMinutes; }},
      {"the log's date order",
       before,
       {{kDateBox, "2/28/2026"}},
       [](const Reading& r) { return r.date == "2026-02-28" && r.calendarDate; }},
      {"a day ahead is allowed",
       before,
       {{kDateBox, kLatest}},
       [](const Reading& r) { return r.date == kLatest; }},
      {"a value blanked",
       before,
       {{signBox(Sign::Pulse), ""}},
       [](const Reading& r) { return r.typed(Sign::Pulse).empty(); }},
      {"a long note blanked", longNote, {{kNoteBox, ""}}, [](const Reading& r) { return r.note.empty(); }},
      {"a value held as it was is kept though out of range",
       rounded,
       {{kTimeBox, "07:40"}},
       [](const Reading& r) { return r.typed(Sign::Weight) == "18.1" && r.time == "07:40"; }},
      {"a log's value held as it was is kept though out of range",
       ofTheLog,
       {{kDateBox, "2026-01-02"}},
       [](const Reading& r) { return r.typed(Sign::Weight) == "30" && r.date == "2026-01-02"; }},
      // 0x81 is ü, 0xF8 the degree sign in code page 437.
      {"a note typed in code page 437 is kept in UTF-8",
       before,
       {{kNoteBox,
         "m\x81"
         "de, 28 \xF8"
         "C"}},
       [](const Reading& r) { return r.note == "müde, 28 °C"; }},
  };
  for (const Case& c : cases) {
    ReadingFormTexts texts = readingFormTexts(c.before);
    for (const auto& [box, text] : c.typed) texts[box] = text;
    const ReadingFormResult result = readingFromForm(c.before, texts, kLatest);
    ASSERT_TRUE(result.reading) << c.what << ": " << result.problem->message;
    EXPECT_TRUE(c.holds(*result.reading)) << c.what;
    EXPECT_EQ(result.reading->sourceFile, c.before.sourceFile) << c.what;
  }
}

// The limits a refusal names are accepted, in every unit a value may be
// kept in: a member who types one is never refused again.
TEST(ReadingChecks, TheLimitsARefusalNamesAreAccepted) {
  for (const history::SignInfo& info : history::signTable()) {
    for (const std::string_view unit : history::unitChoices(info.sign)) {
      SCOPED_TRACE(std::string(info.name) + " in " + std::string(unit));
      Reading before = importedInKg();
      before.unit = {};
      if (unit != info.unit) before.unit[static_cast<std::size_t>(info.sign)] = std::string(unit);
      ReadingFormTexts texts = readingFormTexts(before);
      texts[signBox(info.sign)] = "99999";
      const ReadingFormResult refused = readingFromForm(before, texts, kLatest);
      ASSERT_TRUE(refused.problem);
      const std::string& message = refused.problem->message;
      const std::size_t from = message.find("outside ") + 8;
      const std::size_t dash = message.find('-', from);
      const std::size_t space = message.find(' ', dash);
      ASSERT_NE(space, std::string::npos) << message;
      for (const std::string& limit :
           {message.substr(from, dash - from), message.substr(dash + 1, space - dash - 1)}) {
        texts[signBox(info.sign)] = limit;
        const ReadingFormResult result = readingFromForm(before, texts, kLatest);
        EXPECT_TRUE(result.reading) << message << ": " << limit << " refused";
      }
    }
  }
}

TEST(ReadingChecks, ARefusalNamesTheBoxAndWhy) {
  Reading withSymbols = importedInKg();
  withSymbols.note = "Kaffee 3 €";  // the code page has no euro sign
  const struct {
    const char* what;
    Reading before;
    std::size_t box;
    std::string text;
    const char* message;
  } cases[] = {
      {"kg out of range", importedInKg(), signBox(Sign::Weight), "500",
       "Weight: 500 is outside 18.2-453.5 kg"},
      {"no number", importedInKg(), signBox(Sign::Systolic), "1.3.1", "Systolic: 1.3.1 is not a number"},
      {"no calendar date", importedInKg(), kDateBox, "2026-02-29", "Date: 2026-02-29 is no calendar date"},
      {"a blank date", importedInKg(), kDateBox, "", "Date: type one"},
      {"two days ahead", importedInKg(), kDateBox, "2026-03-03", "Date: 2026-03-03 is more than a day ahead"},
      {"no time of day", importedInKg(), kTimeBox, "24:00", "Time: 24:00 is no time of day"},
      {"a note the box cannot show whole, changed", withSymbols, kNoteBox, "Kaffee",
       "Note: the note holds more than its box shows"},
      {"a long note, changed", withLongNote(), kNoteBox, "Nach dem Lauf",
       "Note: the note holds more than its box shows"},
  };
  for (const auto& c : cases) {
    ReadingFormTexts texts = readingFormTexts(c.before);
    texts[c.box] = c.text;
    const ReadingFormResult result = readingFromForm(c.before, texts, kLatest);
    ASSERT_TRUE(result.problem) << c.what;
    EXPECT_FALSE(result.reading) << c.what;
    EXPECT_EQ(result.problem->box, c.box) << c.what;
    EXPECT_TRUE(result.problem->message.starts_with(c.message)) << c.what << ": " << result.problem->message;
  }
  // Left as it was, the note the screen cannot show is kept as it is.
  const ReadingFormResult kept = readingFromForm(withSymbols, readingFormTexts(withSymbols), kLatest);
  ASSERT_TRUE(kept.reading);
  EXPECT_EQ(kept.reading->note, withSymbols.note);
}

// A metric member types a weight an imported reading lacks in kg; the log's
// readings are typed in its own units whatever the member reads.
TEST(ReadingChecks, ABlankValueIsTypedInTheMembersUnit) {
  const history::DisplayUnits metric = history::DisplayUnits::of(history::UnitSystem::Metric);
  Reading imported = importedInKg();
  imported.text[static_cast<std::size_t>(Sign::Weight)] = "";
  imported.unit[static_cast<std::size_t>(Sign::Weight)] = "";
  Reading logged = imported;
  logged.sourceFormat.clear();
  logged.sourceFile.clear();
  logged.entry = 3;
  const struct {
    const char* what;
    Reading before;
    const char* typed;
    const char* unit;     // kept with the value
    const char* refused;  // "" when it is taken
  } cases[] = {
      {"an imported reading takes kg", imported, "72.5", "kg", ""},
      {"checked in kg", imported, "500", "", "Weight: 500 is outside"},
      {"a log's reading takes lb", logged, "160", "", ""},
      {"a box left blank keeps no unit", imported, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Reading shown = inTypingUnits(c.before, metric);
    ReadingFormTexts texts = readingFormTexts(shown);
    texts[signBox(Sign::Weight)] = c.typed;
    const ReadingFormResult result = readingFromForm(shown, texts, kLatest);
    if (*c.refused != 0) {
      ASSERT_TRUE(result.problem);
      EXPECT_NE(result.problem->message.find(c.refused), std::string::npos) << result.problem->message;
      EXPECT_NE(result.problem->message.find(" kg"), std::string::npos) << result.problem->message;
      continue;
    }
    ASSERT_TRUE(result.reading) << result.problem->message;
    EXPECT_EQ(result.reading->typed(Sign::Weight), c.typed);
    EXPECT_EQ(result.reading->unitOf(Sign::Weight), c.unit);
  }
}

}  // namespace
}  // namespace kov
